#pragma once
// The post detail "帖子详情": the post (author, time, title, text, up to two
// pictures) and its replies as styled text, a bar with the like and reply
// buttons and their counts, and for members a reply bar on the keyboard with
// an emoticon panel and a photo panel.

#include "Class/Club/ReplyPanels/ClubEmoticonPanel.h"
#include "Class/Club/ReplyPanels/ClubPictureUpload.h"
#include "Class/Club/ReplyPanels/ClubPictureViewer.h"
#include "Class/Club/Posts/ClubPostActions.h"
#include "Class/Club/ReplyPanels/ClubReplyBar.h"
#include "Class/Club/ReplyPanels/ClubReplyEditor.h"
#include "Class/Club/ReplyPanels/ExpressionViewDelegate.h"
#include "Class/Club/Posts/ReplayClub.h"

#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Views/IndexPath.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Lists/TableView.h"

#include <memory>
#include <string>
#include <vector>

struct ApiAction;
struct ApiReply;

class ClubTieziViewController : public SuperViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public ui::TextFieldDelegate,
                                public ExpressionViewDelegate {
public:
    SCREEN_CLASS(ClubTieziViewController)

    ClubTieziViewController();

    static constexpr const char* kTitle = "帖子详情";
    static const ui::MultiPhotoPickerTexts kPickerTexts;

    // Set by the club page.
    long long id1 { 0 };
    int state { 0 };
    std::string name;
    std::string iconUrl;
    std::string time;
    std::string tieizititle;
    std::string content;
    std::vector<std::string> picArray;
    int praise { 0 };
    int replayCount { 0 };

    std::vector<ReplayClubPtr> dataArray;
    std::shared_ptr<ClubPictureViewer> imageShowView;
    ui::IndexPath indexPayh;

    void getRePlayData();
    void zan();
    void Replay();
    void sendMessage();
    void smileButtonOperation();
    void smileButtonOperation1();
    void choicePic();
    void keyboardWillShown1(const foundation::Notification& notification);
    void keyboardWillHide1(const foundation::Notification& notification);
    void tapGestureRecognizer(ui::TapGestureRecognizer& recognizer);
    void hideImageView();

    static ApiAction repliesAction(long long postId);
    void repliesDidReply(const ApiReply& reply);
    void likeDidReply(const ApiReply& reply);
    void replyDidReply(const ApiReply& reply);

    // Row heights. A reply's message label is as wide as the screen less 80.
    static double headerHeight(const std::string& title, const std::string& content, size_t pictures);
    static double replyHeight(const ReplayClub& reply, double messageWidth = kMessageWidth);
    // Where a row's first picture stands: 40 points under the post's content
    // and 30 under the reply's message top, or lower where that text needs
    // more room, so a picture never lies over the text above it.
    static double headerPicturesTop(const std::string& title, const std::string& content);
    static double replyPicturesTop(const ReplayClub& reply, double messageWidth);
    static constexpr double kMessageWidth = 240;

    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    void selectedFacialView(const std::string& faceName) override;
    bool textFieldShouldReturn(ui::TextField& textField) override;

    const std::shared_ptr<ui::TableView>& tableView() const { return m_table; }
    const std::shared_ptr<ClubReplyBar>& replyBar() const { return m_reply.bar(); }
    const ui::LabelPtr& likeCountLabel() const { return m_likeCount; }
    const ui::LabelPtr& replyCountLabel() const { return m_replyCount; }
    const ui::ButtonPtr& likeButton() const { return m_likeButton; }
    const ui::ButtonPtr& replyButton() const { return m_replyButton; }
    const std::shared_ptr<ClubEmoticonPanel>& emoticonPanel() const { return m_reply.panels().emoticonPanel(); }
    const std::shared_ptr<ui::View>& photoPanel() const { return m_reply.panels().photoPanel(); }
    ClubPictureUpload& pictureUpload() { return m_pictures; }

protected:
    void screenDidLoad() override;

private:
    void buildActionBar();
    void buildReplyBar();
    ui::TableViewCellPtr headerCell();
    ui::TableViewCellPtr replyCell(const ReplayClub& reply, int row);
    void addPicture(ui::View& cell, const std::string& url, const ui::Rect& frame, bool placeholder,
                    const std::vector<std::string>& rowPictures);

    ClubPictureUpload m_pictures;
    ClubReplySender m_replySender;
    std::shared_ptr<ui::TableView> m_table;
    ui::ButtonPtr m_likeButton;
    ui::ButtonPtr m_replyButton;
    ui::LabelPtr m_likeCount;
    ui::LabelPtr m_replyCount;
    ClubReplyEditor m_reply;
    ClubKeyboardLayout::Observers m_keyboardObservers;
};
