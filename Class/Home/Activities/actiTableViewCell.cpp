/*
 * Supplies activity rows and fills them. A cell waiting in the table comes first, else one loaded
 * from the registered layout, else one built directly. fillWithActivity writes an activity into
 * the outlets and keeps the delegate. It also puts the row number in the like button's tag, so
 * ZanButtonClick can hand the delegate a button that identifies its row.
 */
#include "Class/Home/Activities/actiTableViewCell.h"

#include "Class/Core/Helpers/HelpUtil.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Media/Image.h"
#include "Platform/UI/Views/LayoutRegistry.h"

std::shared_ptr<actiTableViewCell> actiTableViewCell::setCellWithTableView(ui::TableView& tableView)
{
    // A dequeued cell that is not an actiTableViewCell falls through to a new one.
    if (auto reused = std::dynamic_pointer_cast<actiTableViewCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
        return reused;
    // Registering first ensures loadLayout can find the layout even for the very first cell.
    registerLayout();
    if (auto loaded = std::dynamic_pointer_cast<actiTableViewCell>(ui::LayoutRegistry::loadLayout(kLayoutName)))
        return loaded;
    foundation::log("actiTableViewCell: the registered layout builds no activity cell; using the built-in one");
    return buildFromLayout();
}

void actiTableViewCell::fillWithActivity(const sctivity& activity, int row,
                                         ui::WeakRef<actiTableViewCellDelegate> cellDelegate)
{
    delegate = std::move(cellDelegate);
    HelpUtil::downloadImage(activity.imageUrl, media::Image::named(kPicturePlaceholder),
                            DeafaultImageView);
    MessageView->setBackgroundColor(ui::Color::rgb255(84, 84, 84));
    MessageView->setAlpha(0.8);
    PersonNumLabel->setText(std::to_string(activity.praise));
    PersonNumLabel->setTextColor(ui::Color::rgb255(255, 48, 58));
    titleLabel->setText(activity.title);
    TimeLabel->setText(activity.timeText());
    // The delegate receives only the button, so this tag is how it learns which row was liked.
    ZanButton->setTag(row);
    // A reused cell may have hidden its marker for an earlier row.
    if (activity.is_hot != 0 || activity.is_new != 0) {
        // When an activity is both hot and new, the hot marker wins.
        TypeImageV->setImage(media::Image::named(activity.is_hot != 0 ? kHotMarker : kNewMarker));
        TypeImageV->setHidden(false);
    } else {
        TypeImageV->setHidden(true);
    }
}

void actiTableViewCell::ZanButtonClick(ui::Button& sender)
{
    auto* target = delegate.get();
    // A missing delegate, or one that declines through answers(), gets nothing.
    if (!target || !target->answers(actiTableViewCellDelegate::Callback::actiTableViewCellButtonDidClick))
        return;
    auto keepAlive = shared_from_this(); // the delegate reloads the row, which may recycle this cell
    target->actiTableViewCellButtonDidClick(sender);
}
