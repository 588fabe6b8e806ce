/*
 * Builds the composer toolbar's bar over the "header" picture, with its two image buttons; build
 * in the header then attaches the screen's actions to them.
 */
#include "Class/Club/ReplyPanels/ClubComposerToolbar.h"

#include "Platform/Media/Image.h"

namespace {

ui::ButtonPtr toolbarButton(const ui::Rect& frame, const char* picture)
{
    auto button = ui::make<ui::Button>(frame);
    button->setImage(media::Image::named(picture));
    button->setShowsTouchWhenHighlighted(true);
    return button;
}

} // namespace

ClubComposerToolbar ClubComposerToolbar::withButtons(const ui::Rect& frame)
{
    ClubComposerToolbar toolbar;
    toolbar.bar = ui::make<ui::Toolbar>(frame);
    toolbar.bar->setBackgroundImage(media::Image::named("header"));
    toolbar.smileButton = toolbarButton({ 10, 7, 30, 30 }, "smilebutton");
    toolbar.moreButton = toolbarButton({ 50, 7, 30, 30 }, "moregn");
    // The buttons are kept in the struct as well as added to the bar, so build can add targets to
    // them.
    toolbar.bar->addSubview(toolbar.smileButton);
    toolbar.bar->addSubview(toolbar.moreButton);
    return toolbar;
}
