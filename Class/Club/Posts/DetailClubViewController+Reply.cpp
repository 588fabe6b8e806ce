// Replying from the list: the comment button, the reply bar on the keyboard,
// its emoticon and photo panels, and the send.

#include "Class/Club/Posts/DetailClubViewController.h"

#include "Class/Core/Helpers/ItemAt.h"


void DetailClubViewController::clubTableViewCellButtonClicked(ui::Button& sender)
{
    const auto* post = itemAt(m_posts, sender.tag());
    if (!post)
        return;
    m_replyTarget = (*post)->clubId;
    if (!ClubPostActions::mayAct(m_state))
        return;
    m_reply.open();
}

void DetailClubViewController::sendMessage(ui::Button&)
{
    // One reply at a time: a second tap while it is on its way sends nothing.
    m_replySender.send(m_replyTarget, m_reply.text(), m_pictures.joinedPictures(), *this,
                       &DetailClubViewController::replyDidReply);
}

void DetailClubViewController::replyDidReply(const ApiReply& reply)
{
    if (!reply.check())
        return;
    if (reply.isObject() && reply.error() == 0) {
        // A reply that was saved is not sent again with the next one.
        m_reply.clearText();
        m_pictures.clear();
        getClubPost();
    }
    m_reply.close();
}

void DetailClubViewController::smileButtonOperation()
{
    m_reply.showEmoticons(*view());
}

void DetailClubViewController::smileButtonOperation1()
{
    m_reply.showPhotos(*view());
}

void DetailClubViewController::choicePic()
{
    m_pictures.choicePic();
}

void DetailClubViewController::selectedFacialView(const std::string& faceName)
{
    m_reply.appendEmoticon(faceName);
}

bool DetailClubViewController::textFieldShouldReturn(ui::TextField&)
{
    m_reply.close();
    return true;
}

void DetailClubViewController::keyboardWillShown(const foundation::Notification& notification)
{
    // A screen pushed over the page has the keyboard now.
    if (!isOnTop())
        return;
    m_reply.keyboardWillShow(notification);
}

void DetailClubViewController::keyboardWillHide(const foundation::Notification&)
{
    if (!isOnTop())
        return;
    m_reply.keyboardWillHide();
}
