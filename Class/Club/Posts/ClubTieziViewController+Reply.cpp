// The like and the reply of the post detail: the membership rule, the reply
// bar on the keyboard, its panels and the send.

#include "Class/Club/Posts/ClubTieziViewController.h"

#include "Class/Core/Requests/ApiRequest.h"

#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Views/Window.h"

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
    m_replyBar->setHidden(false);
    m_replyBar->replyField->becomeFirstResponder();
}

void ClubTieziViewController::sendMessage()
{
    m_replySender.send(id1, m_replyBar->replyField->text(), m_pictures.joinedPictures(), *this,
                       &ClubTieziViewController::replyDidReply);
}

void ClubTieziViewController::replyDidReply(const ApiReply& reply)
{
    if (!reply.check())
        return;
    if (reply.isObject() && reply.error() == 0) {
        // A reply that was saved is not sent again with the next one.
        m_replyBar->replyField->setText("");
        m_pictures.clear();
    }
    closeReplyBar();
}

void ClubTieziViewController::closeReplyBar()
{
    m_replyBar->setHidden(true);
    m_replyBar->replyField->resignFirstResponder();
    m_panels.hide();
}

void ClubTieziViewController::smileButtonOperation()
{
    m_replyBar->replyField->resignFirstResponder();
    m_replyBar->setHidden(false);
    m_panels.showEmoticons(*view());
}

void ClubTieziViewController::smileButtonOperation1()
{
    m_replyBar->replyField->resignFirstResponder();
    m_replyBar->setHidden(false);
    m_panels.showPhotos(*view());
}

void ClubTieziViewController::choicePic()
{
    m_pictures.choicePic();
}

void ClubTieziViewController::selectedFacialView(const std::string& faceName)
{
    auto& field = *m_replyBar->replyField;
    field.setText(ExpressionView::appendingEmoticon(field.text(), faceName));
}

bool ClubTieziViewController::textFieldShouldReturn(ui::TextField&)
{
    closeReplyBar();
    return true;
}

void ClubTieziViewController::keyboardWillShown1(const foundation::Notification& notification)
{
    auto navigation = navigationController();
    if (!navigation || navigation->topViewController().get() != this)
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

void ClubTieziViewController::keyboardWillHide1(const foundation::Notification&)
{
    auto navigation = navigationController();
    if (!navigation || navigation->topViewController().get() != this)
        return;
    m_replyBar->setHidden(true);
    m_replyBar->replyField->resignFirstResponder();
}
