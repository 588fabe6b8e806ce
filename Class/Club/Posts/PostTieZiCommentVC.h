#pragma once
// Writing a new post in a club: a title, a content with emoticon codes and
// pictures uploaded as they are picked. The send button saves the post; a
// saved post is announced with "PostTieZi", on which the club page reloads
// its posts. Opened by the club page's post button, for members only.

#include "Class/Club/ReplyPanels/ClubEmoticonPanel.h"
#include "Class/Club/ReplyPanels/ClubKeyboardLayout.h"
#include "Class/Club/ReplyPanels/ClubPictureUpload.h"
#include "Class/Club/ReplyPanels/ClubReplyPanels.h"
#include "Class/Club/ReplyPanels/ExpressionViewDelegate.h"

#include "Class/Core/Shell/ScreenBack.h"
#include "Class/Core/Shell/ScreenClass.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Text/TextView.h"
#include "Platform/UI/Controllers/Toolbar.h"
#include "Platform/UI/Controllers/ViewController.h"

#include <memory>
#include <string>

struct ApiAction;
struct ApiReply;

class PostTieZiCommentVC : public ui::ViewController,
                           public ScreenBack,
                           public ui::TextViewDelegate,
                           public ui::AlertViewDelegate,
                           public ExpressionViewDelegate {
public:
    SCREEN_CLASS(PostTieZiCommentVC)

    PostTieZiCommentVC();

    static constexpr const char* kTitlePlaceholder = "请输入标题";
    static constexpr const char* kContentPlaceholder = "请输入内容";
    static constexpr const char* kResultTitle = "cg";
    static constexpr const char* kSavedMessage = "帖子已经创建成功";
    static constexpr const char* kRefusedMessage = "帖子已经创建shibai";
    static constexpr const char* kResultButton = "确定";

    // Set by the opener.
    long long id1 { 0 };
    std::string titleName;
    int index { 0 }; // kept, never read

    // The post request: the club, the profile, the fields as typed and the
    // pictures uploaded so far, joined by ",".
    static ApiAction postAction(long long clubId, const std::string& title, const std::string& content,
                                const std::string& pic);

    void releaseClub();
    void releasetiezi();
    void smileButtonOperation();
    void smileButtonOperation1();
    void choicePic();
    void goBackToView();
    void keyboardWillShown(const foundation::Notification& notification);
    void keyboardWillHide(const foundation::Notification& notification);
    void postDidReply(const ApiReply& reply);

    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    // ExpressionViewDelegate: the code goes to the end of the content.
    void selectedFacialView(const std::string& faceName) override;
    // ui::TextViewDelegate
    void textViewDidBeginEditing(ui::TextView& textView) override;
    // ui::AlertViewDelegate: the saved post's alert pops the composer.
    void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

    // What tests read.
    const ui::TextViewPtr& titleField() const { return m_titleField; }
    const ui::TextViewPtr& contentField() const { return m_contentField; }
    const ui::ToolbarPtr& toolbar() const { return m_toolbar; }
    const ui::ButtonPtr& sendButton() const { return m_sendButton; }
    const ui::ButtonPtr& smileButton() const { return m_smileButton; }
    const ui::ButtonPtr& moreButton() const { return m_moreButton; }
    const std::shared_ptr<ClubEmoticonPanel>& emoticonPanel() const { return m_panels.emoticonPanel(); }
    const std::shared_ptr<ui::View>& photoPanel() const { return m_panels.photoPanel(); }
    ClubPictureUpload& pictureUpload() { return m_pictures; }
    bool isSending() const { return m_sending; }

protected:
    void viewDidLoad() override;

private:
    void buildNavigationBar();
    void buildFields();
    void buildToolbar();
    void endEditing();

    ClubPictureUpload m_pictures;
    ClubKeyboardLayout m_keyboard;
    bool m_sending { false };

    ui::TextViewPtr m_titleField;
    ui::TextViewPtr m_contentField;
    ui::ToolbarPtr m_toolbar;
    ui::ButtonPtr m_sendButton;
    ui::ButtonPtr m_smileButton;
    ui::ButtonPtr m_moreButton;
    ClubReplyPanels m_panels;
    ClubKeyboardLayout::Observers m_keyboardObservers;
};
