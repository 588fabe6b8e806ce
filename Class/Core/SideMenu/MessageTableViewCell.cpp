/*
 * Makes message cells, trying three sources in order: a cell the table reuses under
 * kReuseIdentifier, then the layout registered under kLayoutName, then a direct build. The layout
 * and the direct build both go through buildFromLayout, which makes a white cell with a 40-point
 * icon and two labels. fillWithMessage fills a cell's texts and hands its icon address to
 * HelpUtil::downloadImage.
 */
#include "Class/Core/SideMenu/MessageTableViewCell.h"

#include "Class/Core/Helpers/HelpUtil.h"

#include "Platform/UI/Views/LayoutRegistry.h"

namespace {

std::shared_ptr<MessageTableViewCell> buildFromLayout()
{
    auto cell = std::make_shared<MessageTableViewCell>();
    cell->setBackgroundColor(ui::Color::white());
    cell->titleImageV = ui::make<ui::ImageView>(ui::Rect { 10, 10, 40, 40 });
    cell->titleLabel = ui::make<ui::Label>(ui::Rect { 60, 8, 250, 22 });
    cell->titleLabel->setFont(ui::Font::systemFont(16));
    cell->contentLabel = ui::make<ui::Label>(ui::Rect { 60, 32, 250, 20 });
    cell->contentLabel->setFont(ui::Font::systemFont(13));
    cell->contentLabel->setTextColor(ui::Color::gray());
    for (ui::ViewPtr view : std::initializer_list<ui::ViewPtr> { cell->titleImageV, cell->titleLabel, cell->contentLabel })
        cell->contentView()->addSubview(std::move(view));
    return cell;
}

} // namespace

void MessageTableViewCell::registerLayout()
{
    // Registration happens once; later calls find the layout already there and return.
    if (ui::LayoutRegistry::hasLayout(kLayoutName))
        return;
    ui::LayoutRegistry::registerLayout(kLayoutName, std::function<std::shared_ptr<ui::View>()>([] { return buildFromLayout(); }));
}

std::shared_ptr<MessageTableViewCell> MessageTableViewCell::setMessageCellWithTableView(ui::TableView& tableView)
{
    // The cast means a reused cell of another class is passed over, not returned.
    if (auto reused = std::dynamic_pointer_cast<MessageTableViewCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
        return reused;
    registerLayout();
    if (auto loaded = std::dynamic_pointer_cast<MessageTableViewCell>(ui::LayoutRegistry::loadLayout(kLayoutName)))
        return loaded;
    // This is reached only when the layout yields something that is not a MessageTableViewCell.
    return buildFromLayout();
}

void MessageTableViewCell::fillWithMessage(const MessageItem& message)
{
    titleLabel->setText(message.title);
    contentLabel->setText(message.content);
    // The old picture is cleared first, so a reused cell does not keep the previous message's
    // icon.
    titleImageV->setImage(nullptr);
    HelpUtil::downloadImage(message.icon_url, nullptr, titleImageV);
}
