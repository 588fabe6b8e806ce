/*
 * Builds, fills and handles input for the club post cell. setCellWithTableView returns a reused
 * cell if the table has one, else a cell from the registered layout, else a built-in one.
 * awakeFromNib styles the outlets, hooks a tap on each picture view and records the layout's like
 * and comment row. fillWithPost then writes one post into the outlets, sizes the card, shows one
 * picture view per picture, and moves the like and comment row between those recorded frames and
 * fixed ones. The button and tap handlers pass each event on to the weakly held delegate when it
 * answers that callback.
 */
#include "Class/Club/Posts/clubTableViewCell.h"

#include "Class/Core/Helpers/HelpUtil.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Media/ImageLoader.h"
#include "Platform/UI/Views/LayoutRegistry.h"
#include "Platform/UI/Views/Window.h"

#include <cstdio>

namespace {

// The like and comment row of a post without pictures.
constexpr std::array<ui::Rect, 4> kActionRowWithoutPictures { {
    { 119, 144, 30, 30 },
    { 165, 149, 35, 21 },
    { 218, 144, 30, 30 },
    { 264, 149, 35, 21 },
} };

} // namespace

std::shared_ptr<clubTableViewCell> clubTableViewCell::setCellWithTableView(ui::TableView& tableView)
{
    // Reuse comes first: the cast gives null when nothing is queued or the queued cell is of
    // another type, and only then is the layout tried.
    if (auto reused = std::dynamic_pointer_cast<clubTableViewCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
        return reused;
    // The layout is registered under kLayoutName before it is loaded by that name.
    registerLayout();
    if (auto loaded = std::dynamic_pointer_cast<clubTableViewCell>(ui::LayoutRegistry::loadLayout(kLayoutName)))
        return loaded;
    foundation::log("clubTableViewCell: the registered layout builds no post cell; using the built-in one");
    return buildFromLayout();
}

double clubTableViewCell::heightForPost(const ClubPost& post)
{
    // Only whether picArr is empty matters: one picture or nine give 275 and none gives 180. Each
    // is 10 more than the card height setHasPicture uses (265 or 170), which is the 5-point margin
    // above and below the card.
    return post.picArr.empty() ? kRowHeightWithoutPictures : kRowHeightWithPictures;
}

void clubTableViewCell::awakeFromNib()
{
    baseView->layer().setBorderWidth(1);
    baseView->layer().setBorderColor(ui::Color::clear());
    for (const auto& picture : pictureViews()) {
        picture->setUserInteractionEnabled(true);
        picture->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(this, &clubTableViewCell::tapGestureRecognizer));
    }
    zanButton->setImage(media::Image::named("zantieiz"));
    pinglunButton->setImage(media::Image::named("replay"));
    nameLabel->setTextColor(ui::Color::rgb255(144, 145, 147));
    titleLabel->setTextColor(ui::Color::rgb255(63, 63, 63));
    titleLabel->setFont(ui::Font::systemFont(17));
    contentLabel->setTextColor(ui::Color::rgb255(97, 97, 97));
    contentLabel->setFont(ui::Font::systemFont(14));
    timeLabel->setTextColor(ui::Color::rgb255(210, 210, 210));
    // These are the layout's own frames, recorded before placeActionRow ever moves the buttons;
    // until awakeFromNib runs they stay zero rects, so fillWithPost depends on it having run.
    m_layoutActionRow = { zanButton->frame(), NumLabel->frame(), pinglunButton->frame(), commentLabel->frame() };
}

void clubTableViewCell::setHasPicture(bool hasPicture)
{
    // The card keeps 5 points on each side: on a 375-wide screen it sits at x 5 and is 365 wide.
    const double width = ui::Screen::main().size.width - 10;
    baseView->setFrame({ 5, 5, width, hasPicture ? kCardHeightWithPictures : kCardHeightWithoutPictures });
}

void clubTableViewCell::placeActionRow(bool hasPictures)
{
    // With pictures the row stays where the layout put it; without pictures it moves to the fixed
    // frames at y 144 and 149, higher in the shorter card.
    const auto& row = hasPictures ? m_layoutActionRow : kActionRowWithoutPictures;
    zanButton->setFrame(row[0]);
    NumLabel->setFrame(row[1]);
    pinglunButton->setFrame(row[2]);
    commentLabel->setFrame(row[3]);
}

void clubTableViewCell::fillWithPost(const ClubPost& post, const ui::IndexPath& indexPath,
                                     ui::WeakRef<clubTableViewCellDelegate> cellDelegate)
{
    // A reused cell still holds the previous post's delegate, row and tags, so each fill replaces
    // all of them; the tags let the delegate tell the post from the button alone.
    delegate = std::move(cellDelegate);
    myIndexPath = indexPath;
    zanButton->setTag(indexPath.row);
    pinglunButton->setTag(indexPath.row);

    HelpUtil::downloadImage(post.user_head, media::Image::named("clubImage"), PersonImageV);
    nameLabel->setText(post.user_name);
    // A time that cannot be formatted shows as empty text.
    timeLabel->setText(HelpUtil::dateFormatWithString(post.create_time).value_or(""));
    titleLabel->setText(post.name);
    contentLabel->setText(post.content);
    commentLabel->setText(std::to_string(post.rePlay_count));
    NumLabel->setText(std::to_string(post.praise));

    const size_t count = post.picArr.size();
    const bool hasPictures = count > 0;
    setHasPicture(hasPictures);
    const auto views = pictureViews();
    // Slots past the post's picture count have their pending load cancelled, their image cleared
    // and the view hidden, so a picture from a post the cell showed before cannot appear.
    for (size_t i = 0; i < views.size(); ++i) {
        auto& view = views[i];
        if (i < count) {
            view->setHidden(false);
            HelpUtil::downloadImage(post.picArr[i], media::Image::named("120.png"), view);
        } else {
            media::ImageLoader::shared().cancel(view.get());
            view->setImage(nullptr);
            view->setHidden(true);
        }
    }
    // The count label shows only when there are more pictures than the three views: five pictures
    // show "共5张", while three or fewer leave it empty and hidden.
    if (count > views.size()) {
        char text[64];
        std::snprintf(text, sizeof text, "共%d张", static_cast<int>(count));
        countLabel->setText(text);
        countLabel->setHidden(false);
    } else {
        countLabel->setText("");
        countLabel->setHidden(true);
    }
    placeActionRow(hasPictures);
}

void clubTableViewCell::zan(ui::Button& sender)
{
    // Holds the cell for the length of the delegate call, in case the delegate reloads the table
    // meanwhile.
    auto keepAlive = shared_from_this();
    auto* target = delegate.get();
    if (target && target->answers(clubTableViewCellDelegate::Callback::clubTableViewCellButtonClickedWithZan))
        target->clubTableViewCellButtonClickedWithZan(sender);
}

void clubTableViewCell::pinglun(ui::Button& sender)
{
    auto keepAlive = shared_from_this();
    auto* target = delegate.get();
    if (target && target->answers(clubTableViewCellDelegate::Callback::clubTableViewCellButtonClicked))
        target->clubTableViewCellButtonClicked(sender);
}

void clubTableViewCell::tapGestureRecognizer(ui::TapGestureRecognizer& recognizer)
{
    // The recognizer's view is the tapped picture view; the delegate gets it together with the row
    // stored by fillWithPost.
    auto* picture = dynamic_cast<ui::ImageView*>(recognizer.view());
    auto* target = delegate.get();
    if (!picture || !target || !target->answers(clubTableViewCellDelegate::Callback::clickTouch))
        return;
    auto keepAlive = shared_from_this();
    target->click(*picture, myIndexPath);
}
