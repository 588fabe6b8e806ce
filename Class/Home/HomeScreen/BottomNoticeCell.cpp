/*
 * Builds and fills the home screen's notice rows. A cell comes from the table's reuse queue or,
 * failing that, from the registered layout, and awakeFromNib then tags the three picture views,
 * hooks up their taps and records the More button's collapsed title. fillWithNotice sets the texts
 * and lays out everything below the More button's y: first the optional content label, then a row
 * of pictures, then the publisher and the date. heightForNotice uses the same cached text
 * measurement as that layout, so the row height and the label agree. Taps are reported to the
 * weakly held delegate.
 */
#include "Class/Home/HomeScreen/BottomNoticeCell.h"

#include "Class/Core/Helpers/HelpUtil.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Media/ImageLoader.h"
#include "Platform/UI/Views/LayoutRegistry.h"

#include <algorithm>
#include <unordered_map>

std::shared_ptr<BottomNoticeCell> BottomNoticeCell::settingCellWithTableView(ui::TableView& tableView)
{
    // A cell of another class queued under the same identifier fails the cast, and a new cell is
    // made instead.
    if (auto reused = std::dynamic_pointer_cast<BottomNoticeCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
        return reused;
    // The layout has to be registered before loadLayout can build it; registerLayout leaves an
    // existing builder in place.
    registerLayout();
    if (auto loaded = std::dynamic_pointer_cast<BottomNoticeCell>(ui::LayoutRegistry::loadLayout(kLayoutName)))
        return loaded;
    // This fallback is used when the registered builder returns something that is not a
    // BottomNoticeCell.
    foundation::log("BottomNoticeCell: the registered layout builds no notice cell; using the built-in one");
    return buildFromLayout();
}

void BottomNoticeCell::awakeFromNib()
{
    // Tags 0, 1 and 2 follow pictureViews order, so the delegate's click can tell which picture
    // was tapped from the view's tag.
    int tag = 0;
    for (const auto& picture : pictureViews()) {
        picture->setTag(tag++);
        picture->setUserInteractionEnabled(true);
        picture->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(this, &BottomNoticeCell::tapGestureRecognizer1));
    }
    // This is read from the layout before any fill, so that collapsing a row and prepareForReuse
    // can restore the layout's own title.
    m_collapsedMoreTitle = MoreButton->titleForState(ui::ControlState::Normal);
}

void BottomNoticeCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    // A cell may come back from an expanded row or one with pictures; it
    // starts again from the layout's state so nothing of that row shows.
    for (const auto& picture : pictureViews())
        clearPicture(*picture);
    contentLabel->setFrame({});
    contentLabel->setText({});
    MoreButton->setSelected(false);
    MoreButton->setTitle(m_collapsedMoreTitle);
}

void BottomNoticeCell::fillWithNotice(const newsInfoObeject& notice, const ui::IndexPath& indexPath,
                                      ui::WeakRef<BottomNoticeCellDelegate> cellDelegate)
{
    delegate = std::move(cellDelegate);
    myIndexPath = indexPath;

    title->setText(notice.title);
    publisher->setText(notice.pusherl);
    dateTime->setText(HelpUtil::dateFormatWithString(notice.time).value_or(""));
    // The delegate gets the row back from this tag in BottomNoticeCellDidClick.
    MoreButton->setTag(indexPath.row);
    LogoImage->setImage(media::Image::named(kIconPicture));

    // Everything below is placed relative to the More button's position, which is never moved
    // here. When collapsed, the pictures start 30 below the button. When expanded, the text starts
    // 23 below it and the pictures 5 below the text. Example: moreY 40 and a text height of 50 put
    // the label at y 63 and the pictures at 118.
    const double moreY = MoreButton->frame().y();
    double pictureY = moreY + 30;
    if (notice.isShow_Desc) {
        // This is the same cached value that heightForNotice adds to the row height.
        const double h = contentHeight(notice.content);
        contentLabel->setFrame({ 70, moreY + 23, kContentWidth, h });
        contentLabel->setTextColor(ui::Color::lightGray());
        contentLabel->setText(notice.content);
        contentLabel->setHidden(false);
        pictureY = contentLabel->frame().y() + h + 5;
        MoreButton->setTitle(kExpandedMoreTitle);
    } else {
        contentLabel->setFrame({});
        contentLabel->setText({});
        MoreButton->setTitle(m_collapsedMoreTitle);
    }

    // There are three 70-wide slots 80 apart, starting at x 70 (70, 150, 230). The publisher and
    // date line sits 70 below the top of the pictures whether or not any pictures are shown.
    double x = 70;
    for (const auto& picture : pictureViews()) {
        picture->setFrame({ x, pictureY, 70, 60 });
        x += 80;
    }
    publisher->setFrame({ 70, pictureY + 70, 100, 30 });
    dateTime->setFrame({ 170, pictureY + 70, 100, 30 });

    showPictures(notice.picArr);
}

void BottomNoticeCell::showPictures(const std::vector<std::string>& pictures)
{
    const auto views = pictureViews();
    // At most three pictures are shown and extra URLs are ignored. Unused views are cleared, which
    // also cancels any load still running from an earlier row.
    const size_t shown = std::min(pictures.size(), views.size());
    for (size_t i = 0; i < views.size(); ++i) {
        auto& view = views[i];
        if (i >= shown) {
            clearPicture(*view);
            continue;
        }
        view->setHidden(false);
        // A single picture goes through the shared loader with no placeholder; two or more go
        // through HelpUtil::downloadImage with the placeholder picture.
        if (pictures.size() == 1)
            media::ImageLoader::shared().load(pictures[i], nullptr, view);
        else
            HelpUtil::downloadImage(pictures[i], media::Image::named(kPicturePlaceholder), view);
    }
}

void BottomNoticeCell::clearPicture(ui::ImageView& view)
{
    // Cancelling first keeps a late download from putting another row's picture into a recycled
    // view.
    media::ImageLoader::shared().cancel(&view);
    view.setImage(nullptr);
    view.setHidden(true);
}

double BottomNoticeCell::contentHeight(const std::string& content)
{
    // Each reload measures every expanded row twice (its height, then its
    // layout); a notice's text and the font do not change, so a measured
    // height is kept. Main thread only, like the table.
    static std::unordered_map<std::string, double> measured;
    if (const auto it = measured.find(content); it != measured.end())
        return it->second;
    constexpr size_t kKept = 64;
    // Once 64 texts are kept, the whole cache is emptied rather than dropping one entry, and the
    // next measurement starts it again.
    if (measured.size() >= kKept)
        measured.clear();
    const double height
        = HelpUtil::getLabelSize(content, ui::Font::systemFont(kContentFontSize), { kContentWidth, kContentHeightLimit })
              .height;
    measured.emplace(content, height);
    return height;
}

double BottomNoticeCell::heightForNotice(const newsInfoObeject& notice)
{
    // Example: an expanded notice whose text measures 48 gives 218; collapsed rows are always 170.
    return notice.isShow_Desc ? kCollapsedHeight + contentHeight(notice.content) : kCollapsedHeight;
}

void BottomNoticeCell::MoreButtonAction(ui::Button& sender)
{
    auto keepAlive = shared_from_this(); // the delegate reloads the row, which may recycle this cell
    auto* target = delegate.get();
    if (target && target->answers(BottomNoticeCellDelegate::Callback::BottomNoticeCellDidClick))
        target->BottomNoticeCellDidClick(sender);
}

void BottomNoticeCell::tapGestureRecognizer1(ui::TapGestureRecognizer& recognizer)
{
    // The view is checked in case the recognizer is attached to something other than an image
    // view.
    auto* picture = dynamic_cast<ui::ImageView*>(recognizer.view());
    auto* target = delegate.get();
    if (!picture || !target || !target->answers(BottomNoticeCellDelegate::Callback::clickTouch))
        return;
    // The cell is held across click for the same reason as in MoreButtonAction.
    auto keepAlive = shared_from_this();
    target->click(*picture, myIndexPath);
}
