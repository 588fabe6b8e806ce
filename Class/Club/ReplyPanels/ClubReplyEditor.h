#pragma once
// A reply being written on a club screen: the reply bar riding on the
// keyboard, the emoticon and photo panels it opens, and the keyboard's
// height change it follows. The club page and the post detail each own one
// and keep what only they do (which post a reply goes to, when the screen
// may answer the keyboard, what a saved reply reloads).

#include "Class/Club/ReplyPanels/ClubKeyboardLayout.h"
#include "Class/Club/ReplyPanels/ClubReplyBar.h"
#include "Class/Club/ReplyPanels/ClubReplyPanels.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Controls/Control.h"
#include "Platform/UI/Text/TextField.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>

class ClubReplyEditor {
public:
    // screen takes the emoticons and, through choicePic, the photo button.
    template<class Screen>
    ClubReplyEditor(Screen& screen, void (Screen::*choicePic)(), ClubReplyPanels::Placement placement)
        : m_panels(screen, choicePic, placement)
    {
    }

    // Builds the hidden bar on the screen's view: its buttons send the
    // screen's actions and its field answers to the screen.
    template<class Screen, class Send>
    void buildBar(Screen& screen, void (Screen::*smile)(), void (Screen::*more)(), Send send)
    {
        m_bar = ui::make<ClubReplyBar>();
        m_bar->smileButton->addTarget(&screen, smile, ui::ControlEvents::TouchUpInside);
        m_bar->moreButton->addTarget(&screen, more, ui::ControlEvents::TouchUpInside);
        m_bar->replyField->setDelegate(ui::WeakRef<ui::TextFieldDelegate>(&screen));
        m_bar->sendButton->addTarget(&screen, send, ui::ControlEvents::TouchUpInside);
        screen.view()->addSubview(m_bar);
    }

    // The bar shows and its field takes the keyboard.
    void open();
    // The panels and the bar hide; the field gives the keyboard up.
    void close();
    // The field gives the keyboard up and the bar stays, with a panel under it on host.
    void showEmoticons(ui::View& host);
    void showPhotos(ui::View& host);

    // An emoticon's code goes to the end of the field.
    void appendEmoticon(const std::string& faceName);
    std::string text() const;
    // After a saved reply: it is not sent again with the next one.
    void clearText();

    // The keyboard comes: the bar shows on top of it, the field grows by the keyboard's change.
    void keyboardWillShow(const foundation::Notification& notification);
    // The keyboard goes: the bar hides and the field gives the keyboard up.
    void keyboardWillHide();

    const std::shared_ptr<ClubReplyBar>& bar() const { return m_bar; }
    const ClubReplyPanels& panels() const { return m_panels; }

private:
    std::shared_ptr<ClubReplyBar> m_bar;
    ClubReplyPanels m_panels;
    ClubKeyboardLayout m_keyboard;
};
