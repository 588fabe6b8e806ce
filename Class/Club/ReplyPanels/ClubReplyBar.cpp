/*
 * Builds the reply bar as a toolbar as wide as the main screen and kHeight high, with its four
 * controls at fixed x positions (10, 50, 90, 260) that do not follow the screen's width. The
 * keyboard layout later gives the bar its real place on screen.
 */
#include "Class/Club/ReplyPanels/ClubReplyBar.h"

#include "Platform/UI/Views/Window.h"

ClubReplyBar::ClubReplyBar()
    : Toolbar({ 0, 0, ui::Screen::main().size.width, kHeight })
{
    setBackgroundImage(media::Image::named("header"));
    // The bar stays hidden until open, a panel or the keyboard shows it.
    setHidden(true);

    smileButton = ui::make<ui::Button>(ui::Rect { 10, 0, 30, 30 });
    smileButton->setImage(media::Image::named("smilebutton"));
    smileButton->setShowsTouchWhenHighlighted(true);
    moreButton = ui::make<ui::Button>(ui::Rect { 50, 0, 30, 30 });
    moreButton->setImage(media::Image::named("moregn"));
    moreButton->setShowsTouchWhenHighlighted(true);

    replyField = ui::make<ui::TextField>(ui::Rect { 90, 0, 160, 40 });
    replyField->setPlaceholder(kPlaceholder);
    replyField->setBackgroundColor(ui::Color::white());

    sendButton = ui::make<ui::Button>(ui::Rect { 260, 5, 50, 30 });
    sendButton->setBackgroundColor(ui::Color::lightGray());
    sendButton->setTitle(kSendTitle);
    sendButton->setTitleColor(ui::Color::black());

    // Each control is handed to the bar as a plain view pointer, and the public members keep their
    // own references for the editor to use.
    for (ui::ViewPtr view : std::initializer_list<ui::ViewPtr> { smileButton, moreButton, replyField, sendButton })
        addSubview(std::move(view));
}
