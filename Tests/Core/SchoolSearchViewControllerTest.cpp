/*
 * Tests for the school search pop-up: it opens with the hot schools, a search replaces the list,
 * and a tap on a school posts it and closes the pop-up. The fixture observes
 * "selectedSchoolNotice" for the whole test, collecting each post's user info into choices, and
 * removes the observer before the harness tears down. Helpers open the search and wait for its HUD
 * to leave, or submit a keyword through the search bar's delegate call and wait the same way.
 * Later tests cover late replies, failures, long lists and names, and the search opened from the
 * registration form.
 */
#include "Tests/Core/LoginPopupHarness.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Accounts/RegisterViewController.h"
#include "Class/Core/Accounts/SearchViewController.h"
#include "Tests/Support/AlertTexts.h"

namespace {

using coretest::PopupHarness;
using foundation::Json;

class SchoolSearchTest : public PopupHarness {
protected:
    void SetUp() override
    {
        PopupHarness::SetUp();
        // The observer holds this, so it must be removed in TearDown before the fixture goes away.
        chosen = foundation::NotificationCenter::defaultCenter().addObserver(
            "selectedSchoolNotice", nullptr,
            [this](const foundation::Notification& notification) { choices.push_back(notification.userInfo); });
    }
    void TearDown() override
    {
        chosen.remove();
        PopupHarness::TearDown();
    }

    std::shared_ptr<SearchViewController> openSearch()
    {
        auto search = SearchViewController::openIn(*navigation, { 260, 392 });
        // The HUD leaving the search view marks the hot list as loaded.
        EXPECT_TRUE(until([&] { return !ui::ProgressHUD::HUDForView(*search->view()); }));
        return search;
    }

    static std::vector<std::string> names(const SearchViewController& search)
    {
        std::vector<std::string> found;
        for (const auto& school : search.schoolArray)
            found.push_back(school.name);
        return found;
    }

    void searchFor(SearchViewController& search, const std::string& keyword)
    {
        auto bar = search.customSearchBar();
        bar->setText(keyword);
        search.searchButtonClicked(*bar);
        // The list is cleared as soon as a search starts, before any reply arrives.
        EXPECT_TRUE(search.schoolArray.empty()); // emptied before the results arrive
        ASSERT_TRUE(until([&] { return !ui::ProgressHUD::HUDForView(*search.view()); }));
    }

    std::vector<Json> choices;
    foundation::ObserverToken chosen;
};

TEST_F(SchoolSearchTest, OpensWithTheHotSchools)
{
    auto search = openSearch();
    // The default server's hot list has these four schools in this order.
    EXPECT_EQ(names(*search),
              (std::vector<std::string> { "维尔莫拉示范大学", "浙江示范工业大学", "江南示范师范学院", "Velmora Demo University" }));
    EXPECT_EQ(search->tableView()->numberOfRowsInSection(0), 4);
    EXPECT_EQ(search->customSearchBar()->placeholder(), "请输入学校名称");
    EXPECT_EQ(search->view()->bounds(), (ui::Rect { 0, 0, 260, 392 }));
    EXPECT_EQ(search->view()->center(), navigation->view()->bounds().center());
    // The cancel button sits 10 points above the bottom: 392 − 10 − 40 = 342.
    EXPECT_EQ(search->cancelButton()->frame(), (ui::Rect { 10, 342, 240, 40 }));
    const auto cell = search->tableView()->cellForRowAtIndexPath({ 0, 1 });
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), "浙江示范工业大学");
}

TEST_F(SchoolSearchTest, ASearchReplacesTheList)
{
    auto search = openSearch();
    // "示范" matches five schools, and the next search replaces that list instead of adding to it.
    searchFor(*search, "示范");
    EXPECT_EQ(names(*search).size(), 5u);
    searchFor(*search, "师范");
    EXPECT_EQ(names(*search), (std::vector<std::string> { "江南示范师范学院" }));
    searchFor(*search, "没有这所学校");
    EXPECT_TRUE(search->schoolArray.empty());
    EXPECT_EQ(search->tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(SchoolSearchTest, KeywordsTravelIntactAndSigned)
{
    auto search = openSearch();
    // Keywords with &, =, % and _ must reach the server unchanged in "name" and be signed as sent.
    for (const std::string keyword : { "R&D", "a=b&c", "维尔莫拉", "100%_" }) {
        searchFor(*search, keyword);
        const auto sent = server().lastRequestTo(action("School/getSchoolByName"));
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->field("name"), keyword);
        EXPECT_EQ(sent->field("sign"), ApiRequest::sign({ keyword }, sent->field("timestamp")));
        EXPECT_EQ(sent->status, 200) << keyword;
    }
    searchFor(*search, "R&D");
    EXPECT_EQ(names(*search), (std::vector<std::string> { "R&D 示范学院" }));
    // "100%_" finds nothing, so % and _ are not taken as wildcards.
    searchFor(*search, "100%_");
    EXPECT_TRUE(search->schoolArray.empty());
}

TEST_F(SchoolSearchTest, ATapPostsTheSchoolAndCloses)
{
    auto search = openSearch();
    tap("浙江示范工业大学");
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(foundation::textOf(choices[0], "name"), "浙江示范工业大学");
    EXPECT_EQ(foundation::textOf(choices[0], "id"), "101");
    EXPECT_EQ(search->parentViewController(), nullptr);
    EXPECT_EQ(search->view()->superview(), nullptr);
}

TEST_F(SchoolSearchTest, TheCancelButtonCloses)
{
    auto search = openSearch();
    tap("取消");
    EXPECT_EQ(search->parentViewController(), nullptr);
    EXPECT_TRUE(choices.empty());
}

TEST_F(SchoolSearchTest, AReplyAfterClosingIsHarmless)
{
    // The hot list is delayed 0.3 s so the pop-up is closed before it arrives.
    server().script(action("School/getHotSchools"),
                    refserver::ScriptedAnswer::json(Json::array({ { { "id", "1" }, { "name", "维尔莫拉示范大学" } } })).after(0.3));
    auto search = SearchViewController::openIn(*navigation, { 260, 392 });
    search->closeView();
    ASSERT_TRUE(waitForRequest(action("School/getHotSchools")));
    // The late reply still fills schoolArray, but the closed pop-up has no window, posts no choice
    // and shows no alert.
    ASSERT_TRUE(until([&] { return search->schoolArray.size() == 1; }));
    EXPECT_EQ(search->view()->window(), nullptr);
    EXPECT_EQ(search->parentViewController(), nullptr);
    EXPECT_TRUE(choices.empty());
    EXPECT_EQ(visibleAlert(), "");
}

TEST_F(SchoolSearchTest, EmptyAndFailedListsAlert)
{
    server().script(action("School/getHotSchools"), refserver::ScriptedAnswer::empty());
    auto search = openSearch();
    // An empty reply gives the timeout alert, a 500 the network failure alert, and an error reply
    // an empty list with no alert.
    EXPECT_EQ(visibleAlert(), "提示|服务器连接超时|确定");
    EXPECT_TRUE(search->schoolArray.empty());
    ui::AlertView::removeAll();
    server().script(action("School/getSchoolByName"), refserver::ScriptedAnswer::withStatus(500));
    searchFor(*search, "示范");
    EXPECT_EQ(visibleAlert(), testsupport::kNetworkFailureAlert);
    ui::AlertView::removeAll();
    server().script(action("School/getSchoolByName"), refserver::ScriptedAnswer::json({ { "error", 1 } }));
    searchFor(*search, "示范");
    EXPECT_TRUE(search->schoolArray.empty());
    EXPECT_EQ(visibleAlert(), "");
}

// A long list scrolled to its end shows its last schools above "取消", where a
// finger picks them, in the registration's pop-up and in the profile form's
// shorter one.
TEST_F(SchoolSearchTest, TheLastSchoolsOfALongListScrollUpAboveCancel)
{
    Json many = Json::array();
    for (int i = 1; i <= 20; ++i)
        many.push_back({ { "id", std::to_string(300 + i) }, { "name", "学校" + std::to_string(i) } });
    for (const double height : { 392.0, 380.0 }) {
        SCOPED_TRACE("pop-up " + std::to_string(static_cast<int>(height)) + " high");
        for (const int last : { 19, 20 }) {
            choices.clear();
            server().script(action("School/getHotSchools"), refserver::ScriptedAnswer::json(many));
            auto search = SearchViewController::openIn(*navigation, { 260, height });
            ASSERT_TRUE(until([&] { return search->schoolArray.size() == 20; }));
            auto table = search->tableView();
            // As far as a finger's drag takes the list.
            table->setContentOffset(table->maximumContentOffset());
            table->layoutIfNeeded();
            ASSERT_TRUE(tap("学校" + std::to_string(last)));
            ASSERT_EQ(choices.size(), 1u);
            // Ids run 301 to 320, so school 20 has id 320.
            EXPECT_EQ(foundation::textOf(choices[0], "id"), std::to_string(300 + last));
        }
    }
}

// A school name longer than its row ends in its ellipsis inside the pop-up,
// not cut off at the pop-up's edge.
TEST_F(SchoolSearchTest, ALongSchoolNameEndsInsideThePopup)
{
    const std::string longName = "维尔莫拉示范大学继续教育学院暨国际交流合作学院东校区";
    for (const double height : { 392.0, 380.0 }) {
        SCOPED_TRACE("pop-up " + std::to_string(static_cast<int>(height)) + " high");
        server().script(action("School/getHotSchools"),
                        refserver::ScriptedAnswer::json(Json::array({ { { "id", "1" }, { "name", longName } } })));
        auto search = SearchViewController::openIn(*navigation, { 260, height });
        ASSERT_TRUE(until([&] { return search->schoolArray.size() == 1; }));
        auto table = search->tableView();
        table->layoutIfNeeded();
        const auto cell = table->cellForRowAtIndexPath({ 0, 0 });
        ASSERT_TRUE(cell);
        cell->layoutIfNeeded();
        const auto& label = *cell->textLabel();
        ASSERT_EQ(label.text(), longName);
        const ui::Rect shown = label.convertRectToView(label.bounds(), search->view().get());
        // The label's right edge, in the pop-up's coordinates, must not pass the pop-up's width.
        EXPECT_LE(shown.maxX(), search->view()->bounds().width()) << "the name's label ends inside the pop-up";
        search->closeView();
    }
}

TEST_F(SchoolSearchTest, TheRegistrationOpensItAndTakesTheChoice)
{
    auto form = RegisterViewController::openOver(*navigation, "13900001111");
    tapView(*form->chooseSchoolView()->chooseBtn());
    std::shared_ptr<SearchViewController> search;
    // The search is found among the form's children, and its view is added to the form's view.
    for (const auto& child : form->childViewControllers())
        if (auto found = std::dynamic_pointer_cast<SearchViewController>(child))
            search = found;
    ASSERT_TRUE(search);
    EXPECT_EQ(search->view()->superview(), form->view().get());
    ASSERT_TRUE(until([&] { return search->schoolArray.size() == 4; }));
    tap("江南示范师范学院");
    EXPECT_EQ(form->chooseSchoolView()->chooseLabel()->text(), "江南示范师范学院");
    // The form stores the chosen school's id under "sd" and drops the search from its children.
    EXPECT_EQ(defaults().stringForKey("sd"), "102");
    EXPECT_TRUE(form->childViewControllers().empty());
}

} // namespace
