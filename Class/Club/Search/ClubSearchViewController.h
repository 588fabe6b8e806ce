/*
 * Declares the club search screen. The screen is the data source and delegate of its result list,
 * the delegate of its search field and the delegate of the hot-name pad. Its views are public
 * members created in setBaseView, and the pad is created later in setButtonFrame. The two requests
 * and the list callbacks are defined apart from the layout code.
 */
#pragma once
// The club search "搜社团": a search field with a search button, the pad of
// hot club names under "大家都在找...", and the result list. A bubble fills
// the field; the search button sends the search; a result opens its club page.

#include "Class/Club/Search/FlipsideViewControllerDelegate.h"
#include "Class/Club/Search/KeyWordRandom.h"
#include "Class/Club/Search/MyLabelDelegate.h"
#include "Class/Club/Search/ZWYPopKeyWordsView.h"
#include "Class/Club/Search/ZWYSearchShowViewDelegate.h"
#include "Class/Club/Search/club.h"

#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Text/TextField.h"

#include <memory>
#include <string>
#include <vector>

// Declared only, since the header refers to them just by reference and pointer.
struct ApiReply;
namespace net {
class HttpTask;
}

class ClubSearchViewController : public SuperViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ui::TextFieldDelegate,
                                 public ZWYSearchShowViewDelegate,
                                 public FlipsideViewControllerDelegate,
                                 public MyLabelDelegate {
public:
    SCREEN_CLASS(ClubSearchViewController)

    explicit ClubSearchViewController(KeyWordRandom random = KeyWordRandom::system());

    static constexpr const char* kTitle = "搜社团";
    static constexpr const char* kHeading = "大家都在找...";
    static constexpr const char* kPlaceholder = "请输入社团类型,名称";
    static constexpr const char* kNoClubs = "暂时没有社团";
    static constexpr const char* kCancelTitle = "取消";
    // One reuse identifier for every row.
    static constexpr const char* kRowIdentifier = "1";
    // Matches the cell's content: an icon and two labels within 50 points, with its one-point rule
    // at y 49.
    static constexpr double kRowHeight = 50;

    std::shared_ptr<ui::TextField> searchText;
    // button is the search button and button1 the cancel button. searchClub and cancelSearch swap
    // which one shows.
    ui::ButtonPtr button;
    ui::ButtonPtr button1;
    std::shared_ptr<ui::TableView> clubTableView;
    std::shared_ptr<ui::View> nameView;
    // Null until the first list of hot names arrives.
    std::shared_ptr<ZWYPopKeyWordsView> popKeyWordsView;
    // Hot club names, replaced on each list reply.
    std::vector<std::string> nameArr;
    // Results of the newest finished search, one per row of the list.
    std::vector<clubPtr> clubArr;
    // Declared for a popover that nothing sets or reads.
    std::shared_ptr<ui::ViewController> flipsidePopoverController;

    void setBaseView();
    void setButtonFrame();
    void searchname();
    void searchClub();
    void cancelSearch();
    void search();

    // Reply handlers for the hot-name request and the search request.
    void hotKeyWordsDidReply(const ApiReply& reply);
    void searchDidReply(const ApiReply& reply);

    // ZWYSearchShowViewDelegate
    void searchHotTaglibWithKeyWord(const std::string& keyWord) override;
    // ui::TextFieldDelegate
    bool textFieldShouldBeginEditing(ui::TextField& textField) override;
    bool textFieldShouldReturn(ui::TextField& textField) override;
    // MyLabelDelegate: nothing to do.
    void myLabel(TouchAbleLabel& label, int touchesWtihTag) override;
    // FlipsideViewControllerDelegate: nothing opens the flipside screen.
    void flipsideViewControllerDidFinish(FlipsideViewController& controller) override;

    // The result list.
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

protected:
    void screenDidLoad() override;

private:
    void buildNavigationBar();
    void setPadHidden(bool hidden);

    // Handed to the pad when it is built.
    KeyWordRandom m_random;
    // The running search, kept so a new search can cancel it. It is reset once its reply comes.
    std::shared_ptr<net::HttpTask> m_searchTask;
};
