/*
 * Declares the club page's controller, which acts as the data source and delegate of its table,
 * the delegate of its text field and alerts, and the delegate of post cells and the emoticon
 * panel. The opener sets id1 before the screen loads. Requests are described by static ApiAction
 * builders that take the club id, and each reply arrives in its matching DidReply handler. A
 * membership state goes through applyState, which pairs it with the source that reported it and
 * takes the button's title and action from membershipFor. The public accessors at the end expose
 * views and state to tests.
 */
#pragma once
// The page of one club: its header (icon, name, members, posts and the
// membership button), the description row, the pinned posts and the posts.
// Members like and reply from the list through a reply bar on the keyboard
// with an emoticon panel and a photo panel, and get the post button.

#include "Class/Club/ReplyPanels/ClubEmoticonPanel.h"
#include "Class/Club/ReplyPanels/ClubPictureUpload.h"
#include "Class/Club/ReplyPanels/ClubPictureViewer.h"
#include "Class/Club/Posts/ClubPost.h"
#include "Class/Club/Posts/ClubPostActions.h"
#include "Class/Club/ReplyPanels/ClubReplyBar.h"
#include "Class/Club/ReplyPanels/ClubReplyEditor.h"
#include "Class/Club/ReplyPanels/ExpressionViewDelegate.h"
#include "Class/Club/Posts/clubTableViewCellDelegate.h"

#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Text/TextField.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Only declared here: they appear in declarations by reference or as return types, so their full
// definitions are needed only where these methods are defined.
struct ApiAction;
struct ApiReply;

// One object takes on every delegate role, so the table, the text field, the alert, the post cells
// and the emoticon panel all call back into this page; each role's overrides are grouped below.
class DetailClubViewController : public SuperViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ui::TextFieldDelegate,
                                 public ui::AlertViewDelegate,
                                 public clubTableViewCellDelegate,
                                 public ExpressionViewDelegate {
public:
    SCREEN_CLASS(DetailClubViewController)

    DetailClubViewController();

    static constexpr const char* kTitle = "抱社团";
    static constexpr const char* kDetailsPageName = "社团详情";
    static constexpr const char* kQuitDone = "退出社团成功";
    // Section indices the table callbacks tell apart: the description row first, then the pinned
    // posts, then the ordinary posts.
    static constexpr int kDescriptionSection = 0;
    static constexpr int kPinnedSection = 1;
    static constexpr int kPostSection = 2;

    // Set by the opener.
    long long id1 { 0 };
    std::optional<std::string> tiezititle;
    std::optional<int> type; // kept, never read

    // The membership button's title and action for a state.
    enum class StateSource { Details, JoinReply };
    // Pairs the button's title with what a tap should do; a default-built Membership has an empty
    // title and Action::None.
    struct Membership {
        std::string title;
        enum class Action { None, Join, Quit } action { Action::None };
    };
    // Being static, it reads no member of a page instance, so the state-to-button mapping can be
    // checked without a loaded screen.
    static Membership membershipFor(int state, StateSource source);

    void getClubMessage();
    void getClubPost();
    void changeMessage();
    void joinClub();
    void joinClub1();
    void joinOutClub();
    void joinOutClub1();
    void releaseClubPost();
    void sendMessage(ui::Button& sender);
    void smileButtonOperation();
    void smileButtonOperation1();
    void choicePic();
    void hideImageView();
    void keyboardWillShown(const foundation::Notification& notification);
    void keyboardWillHide(const foundation::Notification& notification);

    // Each builder describes a request from its arguments alone: the club id, and for membership
    // also the state. This keeps the shape of a request apart from sending it.
    static ApiAction detailsAction(long long clubId);
    static ApiAction postsAction(long long clubId);
    static ApiAction membershipAction(long long clubId, int state);

    // Reply handlers, one per request kind, including the like and reply requests started from the
    // list.
    void detailsDidReply(const ApiReply& reply);
    void postsDidReply(const ApiReply& reply);
    void joinDidReply(const ApiReply& reply);
    void quitDidReply(const ApiReply& reply);
    void likeDidReply(const ApiReply& reply);
    void replyDidReply(const ApiReply& reply);

    // The table.
    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    double heightForFooterInSection(ui::TableView& tableView, int section) override;
    ui::ViewPtr viewForFooterInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // clubTableViewCellDelegate
    void clubTableViewCellButtonClicked(ui::Button& sender) override;
    // Receives the tapped image view together with the index path of its row, so the page can tell
    // which post's picture was touched.
    void click(ui::ImageView& touch, const ui::IndexPath& indexPath) override;
    void clubTableViewCellButtonClickedWithZan(ui::Button& sender) override;
    // ExpressionViewDelegate
    void selectedFacialView(const std::string& faceName) override;
    // ui::TextFieldDelegate
    bool textFieldShouldReturn(ui::TextField& textField) override;
    // ui::AlertViewDelegate: the quit alert's button pops the page.
    void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

    // What tests read.
    int membershipState() const { return m_state; }
    const std::string& descriptions() const { return m_descriptions; }
    const std::optional<std::string>& detailsUrl() const { return m_detailsUrl; }
    const std::vector<ClubPostPtr>& pinnedPosts() const { return m_pinned; }
    const std::vector<ClubPostPtr>& normalPosts() const { return m_posts; }
    long long replyTarget() const { return m_replyTarget; }
    const std::shared_ptr<ui::TableView>& tableView() const { return m_table; }
    const ui::ButtonPtr& membershipButton() const { return m_membershipButton; }
    const ui::LabelPtr& nameLabel() const { return m_nameLabel; }
    const ui::LabelPtr& memberLabel() const { return m_memberLabel; }
    const ui::LabelPtr& postCountLabel() const { return m_postCountLabel; }
    const ui::ButtonPtr& postButton() const { return m_postButton; }
    // Forwarded from the reply editor, so these return whatever bar and panels it currently holds.
    const std::shared_ptr<ClubReplyBar>& replyBar() const { return m_reply.bar(); }
    const std::shared_ptr<ClubEmoticonPanel>& emoticonPanel() const { return m_reply.panels().emoticonPanel(); }
    const std::shared_ptr<ui::View>& photoPanel() const { return m_reply.panels().photoPanel(); }
    const std::shared_ptr<ClubPictureViewer>& pictureViewer() const { return m_viewer; }
    // A non-const reference, which lets tests drive the picture upload directly.
    ClubPictureUpload& pictureUpload() { return m_pictures; }
    bool isReplySending() const { return m_replySender.isSending(); }

protected:
    void screenDidLoad() override;
    void screenWillDisappear(bool animated) override;

private:
    void buildNavigationBar();
    void buildHeader();
    void buildReplyBar();
    void observeNotifications();
    // Both the details reply and the join reply set the state through here; the source is passed
    // so that membershipFor can choose the title and action for that case.
    void applyState(int state, StateSource source);
    bool isOnTop() const;
    ui::TableViewCellPtr descriptionCell();
    ui::TableViewCellPtr pinnedCell(const ClubPost& post);

    // Zero until a reply sets the state.
    int m_state { 0 };
    std::string m_descriptions;
    std::optional<std::string> m_detailsUrl; // unset until the details name one: the default page
    std::vector<ClubPostPtr> m_pinned;
    std::vector<ClubPostPtr> m_posts;
    // Zero until a post is chosen as the reply's target.
    long long m_replyTarget { 0 };
    ClubPictureUpload m_pictures;
    ClubReplySender m_replySender;

    std::shared_ptr<ui::TableView> m_table;
    ui::ImageViewPtr m_icon;
    ui::LabelPtr m_nameLabel;
    ui::LabelPtr m_memberLabel;
    ui::LabelPtr m_postCountLabel;
    ui::ButtonPtr m_membershipButton;
    ui::ButtonPtr m_postButton;
    // Owns the reply bar and its panels; the bar and panel accessors above read from it.
    ClubReplyEditor m_reply;
    std::shared_ptr<ClubPictureViewer> m_viewer;
    // Held as members so the keyboard and post observations stay registered for the page's
    // lifetime.
    ClubKeyboardLayout::Observers m_keyboardObservers;
    foundation::ObserverToken m_postObserver;
};
