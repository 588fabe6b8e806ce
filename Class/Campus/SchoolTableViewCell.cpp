/*
 * Builds and fills the news row. A row comes from the table's reuse queue when one waits, else
 * from the layout registry under kLayoutName, whose entry this file registers to build the views
 * in code. If the registry yields something that is not a SchoolTableViewCell, the built-in build
 * is used directly. fillWithNews then sets one item's texts and image and refits the rule to the
 * cell's current bounds.
 */
#include "Class/Campus/SchoolTableViewCell.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Media/ImageLoader.h"
#include "Platform/UI/Views/LayoutRegistry.h"

std::shared_ptr<SchoolTableViewCell> SchoolTableViewCell::setCellWithTableView(ui::TableView& tableView)
{
    // dynamic_pointer_cast gives null for a dequeued cell of another class, so such a cell falls
    // through to a fresh one.
    if (auto reused = std::dynamic_pointer_cast<SchoolTableViewCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
        return reused;
    registerLayout();
    if (auto loaded = std::dynamic_pointer_cast<SchoolTableViewCell>(ui::LayoutRegistry::loadLayout(kLayoutName)))
        return loaded;
    foundation::log("SchoolTableViewCell: the registered layout builds no news cell; using the built-in one");
    return buildFromLayout();
}

void SchoolTableViewCell::registerLayout()
{
    // Registering only when the name is free leaves a layout already registered under the same
    // name in place.
    if (!ui::LayoutRegistry::hasLayout(kLayoutName))
        ui::LayoutRegistry::registerLayout(kLayoutName, std::function<std::shared_ptr<ui::View>()>([] { return buildFromLayout(); }));
}

std::shared_ptr<SchoolTableViewCell> SchoolTableViewCell::buildFromLayout()
{
    auto cell = ui::make<SchoolTableViewCell>(ui::TableViewCellStyle::Default, kReuseIdentifier);
    cell->setFrame({ 0, 0, kWidth, kHeight });
    const auto& content = cell->contentView();

    cell->titleImageV = ui::make<ui::ImageView>(ui::Rect { 10, 10, 60, 60 });
    cell->titleImageV->setContentMode(ui::ContentMode::ScaleAspectFill);
    cell->titleImageV->setClipsToBounds(true);
    cell->titltLabel = ui::make<ui::Label>(ui::Rect { 80, 8, 230, 22 });
    cell->titltLabel->setFont(ui::Font::systemFont(16));
    cell->titltLabel->setTextColor(ui::Color::black());
    cell->contentLabel = ui::make<ui::Label>(ui::Rect { 80, 32, 230, 40 });
    cell->contentLabel->setNumberOfLines(2);
    cell->contentLabel->setTextColor(ui::Color::lightGray());
    cell->contentLabel->setFont(ui::Font::systemFont(13));
    // kHeight - 1 puts the 0.5-point rule at y 79 of the 80-point cell.
    cell->bottomLine = ui::make<ui::View>(ui::Rect { 0, kHeight - 1, kWidth, 0.5 });
    cell->bottomLine->setBackgroundColor(ui::Color::lightGray());
    for (const auto& view : { ui::ViewPtr(cell->titleImageV), ui::ViewPtr(cell->titltLabel),
                              ui::ViewPtr(cell->contentLabel), cell->bottomLine })
        content->addSubview(view);
    return cell;
}

void SchoolTableViewCell::fillWithNews(const SchoolNews& news)
{
    // Only an item with a logo starts an image load into titleImageV.
    if (news.logo)
        media::ImageLoader::shared().load(*news.logo, nullptr, titleImageV);
    titltLabel->setText(news.title);
    contentLabel->setText(news.intro);
    // Restating the style on every fill gives a cell from any layout the same two grey 13-point
    // lines.
    contentLabel->setNumberOfLines(2);
    contentLabel->setTextColor(ui::Color::lightGray());
    contentLabel->setFont(ui::Font::systemFont(13));
    // The rule follows the cell's actual bounds, not kWidth and kHeight: a cell 375 wide and 80
    // high gets a rule at y 79, 375 wide.
    const auto cellBounds = bounds();
    bottomLine->setFrame({ 0, cellBounds.height() - 1, cellBounds.width(), 0.5 });
}
