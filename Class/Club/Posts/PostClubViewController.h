#pragma once
// An older composer of a club post: title, content with emoticons and
// pictures uploaded as they are picked, but no send. Nothing in the app
// opens it; the driver's `open` reaches it.

#include "Class/Club/ReplyPanels/ClubEmoticonPanel.h"
#include "Class/Club/ReplyPanels/ClubKeyboardLayout.h"
#include "Class/Club/ReplyPanels/ClubPictureUpload.h"
#include "Class/Club/ReplyPanels/ClubReplyPanels.h"
#include "Class/Club/ReplyPanels/ExpressionViewDelegate.h"

#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Text/TextView.h"
#include "Platform/UI/Controllers/Toolbar.h"

#include <memory>
#include <string>

class PostClubViewController : public SuperViewController, public ExpressionViewDelegate {
public:
    SCREEN_CLASS(PostClubViewController)

    PostClubViewController();

    static constexpr const char* kTitle = "发帖子";
    static constexpr const char* kTitlePlaceholder = "标题";
    static constexpr const char* kContentPlaceholder = "内容";

    void smileButtonOperation();
    void smileButtonOperation1();
    void choicePic();
    void keyboardWillShown2(const foundation::Notification& notification);
    void keyboardWillHide2(const foundation::Notification& notification);

    // ExpressionViewDelegate: the code goes to the end of the content.
    void selectedFacialView(const std::string& faceName) override;

    // What tests read.
    const ui::TextViewPtr& titleField() const { return m_titleField; }
    const ui::TextViewPtr& contentField() const { return m_contentField; }
    const ui::ToolbarPtr& toolbar() const { return m_toolbar; }
    const std::shared_ptr<ClubEmoticonPanel>& emoticonPanel() const { return m_panels.emoticonPanel(); }
    const std::shared_ptr<ui::View>& photoPanel() const { return m_panels.photoPanel(); }
    ClubPictureUpload& pictureUpload() { return m_pictures; }

protected:
    void screenDidLoad() override;

private:
    void buildNavigationBar();
    void buildToolbar();
    void endEditing();

    ClubPictureUpload m_pictures;
    ui::TextViewPtr m_titleField;
    ui::TextViewPtr m_contentField;
    ui::ToolbarPtr m_toolbar;
    ClubReplyPanels m_panels;
    ClubKeyboardLayout::Observers m_keyboardObservers;
};
