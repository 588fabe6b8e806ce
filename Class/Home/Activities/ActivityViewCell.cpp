/*
 * Makes activity rows. A reused cell comes first, then one loaded from the "ActivityViewCell"
 * layout, which is registered on first need, then a directly built cell. setDict stores the
 * activity and shows its picture and title.
 */
#include "Class/Home/Activities/ActivityViewCell.h"

#include "Class/Core/Helpers/HelpUtil.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Media/Image.h"
#include "Platform/UI/Views/LayoutRegistry.h"

std::shared_ptr<ActivityViewCell> ActivityViewCell::settingCellWithTableView(ui::TableView& tableView)
{
    // A dequeued cell that is not an ActivityViewCell is not used, and a new one is made instead.
    if (auto reused = std::dynamic_pointer_cast<ActivityViewCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
        return reused;
    // The layout must be registered before it is loaded, and registerLayout skips the work when
    // the name is already taken.
    registerLayout();
    if (auto loaded = std::dynamic_pointer_cast<ActivityViewCell>(ui::LayoutRegistry::loadLayout(kLayoutName)))
        return loaded;
    foundation::log("ActivityViewCell: the registered layout builds no activity cell; using the built-in one");
    return buildFromLayout();
}

void ActivityViewCell::setDict(sctivityPtr activity)
{
    // m_dict keeps the activity as given, so dict() stays null for a null activity even though an
    // empty one is shown.
    m_dict = std::move(activity);
    // No activity shows as an empty one: the placeholder and no title.
    const auto shown = m_dict ? m_dict : sctivity::fromReplyElement(foundation::Json());
    HelpUtil::downloadImage(shown->picture, media::Image::named(kPicturePlaceholder), costomImageView);
    title->setText(shown->title);
}

// The layout: the picture at the left, the title beside it.
std::shared_ptr<ActivityViewCell> ActivityViewCell::buildFromLayout()
{
    auto cell = ui::make<ActivityViewCell>(ui::TableViewCellStyle::Default, kReuseIdentifier);
    cell->setFrame({ 0, 0, kWidth, kHeight });
    cell->costomImageView = ui::make<ui::ImageView>(ui::Rect { 10, 10, 60, 60 });
    cell->title = ui::make<ui::Label>(ui::Rect { 80, 10, 230, 60 });
    cell->title->setNumberOfLines(2);
    cell->contentView()->addSubview(cell->costomImageView);
    cell->contentView()->addSubview(cell->title);
    return cell;
}

void ActivityViewCell::registerLayout()
{
    if (ui::LayoutRegistry::hasLayout(kLayoutName))
        return;
    // The registered builder is buildFromLayout itself, so a layout load normally yields the same
    // cell as the fallback.
    ui::LayoutRegistry::registerLayout(kLayoutName, std::function<std::shared_ptr<ui::View>()>([] { return buildFromLayout(); }));
}
