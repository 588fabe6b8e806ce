/*
 * Moves the reply bar and its panels along with the keyboard. open and the keyboard's arrival show
 * the bar. A panel request takes the keyboard away but keeps the bar up over the panel. close and
 * the keyboard's leaving hide it again. Text is read and written only through the bar's field, so
 * buildBar must have run before any of these calls.
 */
#include "Class/Club/ReplyPanels/ClubReplyEditor.h"

#include "Class/Club/ReplyPanels/ExpressionView.h"

void ClubReplyEditor::open()
{
    m_bar->setHidden(false);
    m_bar->replyField->becomeFirstResponder();
}

void ClubReplyEditor::close()
{
    m_panels.hide();
    m_bar->setHidden(true);
    m_bar->replyField->resignFirstResponder();
}

void ClubReplyEditor::showEmoticons(ui::View& host)
{
    // The field resigns first and the bar is then set shown, so the bar stays up above the panel
    // while no keyboard is on screen.
    m_bar->replyField->resignFirstResponder();
    m_bar->setHidden(false);
    m_panels.showEmoticons(host);
}

void ClubReplyEditor::showPhotos(ui::View& host)
{
    m_bar->replyField->resignFirstResponder();
    m_bar->setHidden(false);
    m_panels.showPhotos(host);
}

void ClubReplyEditor::appendEmoticon(const std::string& faceName)
{
    auto& field = *m_bar->replyField;
    field.setText(ExpressionView::appendingEmoticon(field.text(), faceName));
}

std::string ClubReplyEditor::text() const
{
    return m_bar->replyField->text();
}

void ClubReplyEditor::clearText()
{
    m_bar->replyField->setText("");
}

void ClubReplyEditor::keyboardWillShow(const foundation::Notification& notification)
{
    const auto frames = ClubKeyboardLayout::framesOf(notification);
    // If the frames cannot be read from the notification, the bar keeps its place and visibility.
    if (!frames)
        return;
    m_bar->setHidden(false);
    // The change is worked out before the animation, and the block moves the field and the bar
    // together.
    const double change = m_keyboard.heightChange(*frames);
    ui::View::animate(ClubKeyboardLayout::kAnimationDuration, [&] {
        auto field = m_bar->replyField->frame();
        m_bar->replyField->setFrame({ field.x(), field.y(), field.width(), field.height() + change });
        m_bar->setFrame(ClubKeyboardLayout::barFrame(*frames));
    });
}

void ClubReplyEditor::keyboardWillHide()
{
    m_bar->setHidden(true);
    m_bar->replyField->resignFirstResponder();
}
