// The like and the reply of the post detail: the membership rule, the reply
// bar on the keyboard, its panels and the send.

#include "Class/Club/Posts/ClubTieziViewController.h"

#include "Class/Core/Requests/ApiRequest.h"

#include "Platform/UI/Controllers/NavigationController.h"

void ClubTieziViewController::zan()
{
    if (!ClubPostActions::mayAct(state))
        return;
    // This screen sends no student id with its like.
    ApiRequest::post(ClubPostActions::likeAction(id1, std::nullopt), *this, &ClubTieziViewController::likeDidReply);
}

void ClubTieziViewController::likeDidReply(const ApiReply& reply)
{
    if (!reply.check())
        return;
    m_table->reloadData();
}

void ClubTieziViewController::Replay()
{
    if (!ClubPostActions::mayAct(state))
        return;
    m_reply.open();
}

void ClubTieziViewController::sendMessage()
{
    m_replySender.send(id1, m_reply.text(), m_pictures.joinedPictures(), *this,
                       &ClubTieziViewController::replyDidReply);
}

void ClubTieziViewController::replyDidReply(const ApiReply& reply)
{
    if (!reply.check())
        return;
    if (reply.isObject() && reply.error() == 0) {
        // A reply that was saved is not sent again with the next one.
        m_reply.clearText();
        m_pictures.clear();
    }
    m_reply.close();
}

void ClubTieziViewController::smileButtonOperation()
{
    m_reply.showEmoticons(*view());
}

void ClubTieziViewController::smileButtonOperation1()
{
    m_reply.showPhotos(*view());
}

void ClubTieziViewController::choicePic()
{
    m_pictures.choicePic();
}

void ClubTieziViewController::selectedFacialView(const std::string& faceName)
{
    m_reply.appendEmoticon(faceName);
}

bool ClubTieziViewController::textFieldShouldReturn(ui::TextField&)
{
    m_reply.close();
    return true;
}

void ClubTieziViewController::keyboardWillShown1(const foundation::Notification& notification)
{
    auto navigation = navigationController();
    if (!navigation || navigation->topViewController().get() != this)
        return;
    m_reply.keyboardWillShow(notification);
}

void ClubTieziViewController::keyboardWillHide1(const foundation::Notification&)
{
    auto navigation = navigationController();
    if (!navigation || navigation->topViewController().get() != this)
        return;
    m_reply.keyboardWillHide();
}
