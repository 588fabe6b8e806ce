// Replying from the list: the comment button, the reply bar on the keyboard,
// its emoticon and photo panels, and the send.

#include "Class/Club/Posts/DetailClubViewController.h"

#include "Class/Core/Helpers/ItemAt.h"

#include "Platform/UI/Views/Window.h"

void DetailClubViewController::clubTableViewCellButtonClicked(ui::Button& sender)
{
    const auto* post = itemAt(m_posts, sender.tag());
    if (!post)
        return;
    m_replyTarget = (*post)->clubId;
    if (!ClubPostActions::mayAct(m_state))
        return;
    m_replyBar->setHidden(false);
    m_replyBar->replyField->becomeFirstResponder();
}

void DetailClubViewController::sendMessage(ui::Button&)
{
    // One reply at a time: a second tap while it is on its way sends nothing.
    m_replySender.send(m_replyTarget, m_replyBar->replyField->text(), m_pictures.joinedPictures(), *this,
                       &DetailClubViewController::replyDidReply);
}

void DetailClubViewController::replyDidReply(const ApiReply& reply)
{
    if (!reply.check())
        return;
    if (reply.isObject() && reply.error() == 0) {
        // A reply that was saved is not sent again with the next one.
        m_replyBar->replyField->setText("");
        m_pictures.clear();
        getClubPost();
    }
    closeReplyBar();
}

void DetailClubViewController::closeReplyBar()
{
    m_panels.hide();
    m_replyBar->setHidden(true);
    m_replyBar->replyField->resignFirstResponder();
}

void DetailClubViewController::smileButtonOperation()
{
    m_replyBar->replyField->resignFirstResponder();
    m_replyBar->setHidden(false);
    m_panels.showEmoticons(*view());
}

void DetailClubViewController::smileButtonOperation1()
{
    m_replyBar->replyField->resignFirstResponder();
    m_replyBar->setHidden(false);
    m_panels.showPhotos(*view());
}

void DetailClubViewController::choicePic()
{
    m_pictures.choicePic();
}

void DetailClubViewController::selectedFacialView(const std::string& faceName)
{
    auto& field = *m_replyBar->replyField;
    field.setText(ExpressionView::appendingEmoticon(field.text(), faceName));
}

bool DetailClubViewController::textFieldShouldReturn(ui::TextField&)
{
    closeReplyBar();
    return true;
}

void DetailClubViewController::keyboardWillShown(const foundation::Notification& notification)
{
    // A screen pushed over the page has the keyboard now.
    if (!isOnTop())
        return;
    const auto frames = ClubKeyboardLayout::framesOf(notification);
    if (!frames)
        return;
    m_replyBar->setHidden(false);
    const double change = m_keyboard.heightChange(*frames);
    ui::View::animate(ClubKeyboardLayout::kAnimationDuration, [&] {
        auto field = m_replyBar->replyField->frame();
        m_replyBar->replyField->setFrame({ field.x(), field.y(), field.width(), field.height() + change });
        m_replyBar->setFrame(ClubKeyboardLayout::barFrame(*frames));
    });
}

void DetailClubViewController::keyboardWillHide(const foundation::Notification&)
{
    if (!isOnTop())
        return;
    m_replyBar->setHidden(true);
    m_replyBar->replyField->resignFirstResponder();
}
