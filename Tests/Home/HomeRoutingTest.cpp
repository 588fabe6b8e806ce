/*
 * Checks which screen each home tile opens for every menu_id, signed in and out, and what the
 * school button and the more tile do. The factory for each id from 1 to 13 builds a Destination
 * that keeps the HomeDestination it was given, and the login opener only counts its calls. A tap
 * is then judged by the top controller, the popup count and the recorded click. Each return to the
 * home brings an update alert, which showHome and tapTile answer before any tile is tapped.
 */
#include "Tests/Home/HomeTest.h"

#include "Platform/Foundation/Settings.h"

#include "Class/Home/HomeScreen/CustomizeColumnViewController.h"
#include "Class/Core/Accounts/LoginViewController.h"

namespace {

using hometest::HomeTest;

// A screen a tile opens in these tests.
class Destination : public ui::ViewController {
public:
    explicit Destination(HomeDestination d) : destination(std::move(d)) {}
    std::string className() const override { return "Destination"; }
    // The destination the factory was handed, which the tests read back.
    HomeDestination destination;
};

class HomeRoutingTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        // The login popup is counted instead of shown, so a tap that needs sign-in can be told
        // apart from one that opens a screen.
        HomeDestinations::setLoginOpener([this](HomeViewController&) { ++loginPopups; });
    }

    void routeEveryTile()
    {
        // Ids outside 1 to 13 get no factory here.
        for (int id = 1; id <= 13; ++id)
            HomeDestinations::setFactory(id, [](const HomeDestination& d) { return std::make_shared<Destination>(d); });
    }

    // Shows one tile with the given menu_id (and the more tile) and taps it.
    void tapTile(const std::string& menuId)
    {
        answerUpdateAlert();
        // The grid then holds this one column ahead of the more tile, so tiles()[0] is the tile
        // for menuId.
        home->completeSelectionColumnWithResultArray({ std::make_shared<ColumnItemModel>(menuId, "t", "loveSchool") });
        tapView(*tiles()[0]);
        navigation->finishPendingTransition();
    }

    // The home screen as a student first sees it: the demo server offers a
    // newer version, and its alert covers the screen until it is answered.
    void showHome()
    {
        startHome();
        // rfind at position 0 checks only that the alert text begins with 升级提示|; the start must
        // show that alert.
        ASSERT_EQ(visibleAlert().rfind("升级提示|", 0), 0u) << visibleAlert();
        tapAlert("取消");
    }

    // Each return to the home screen asks for the newest version again; its
    // alert is answered before the next tile can be reached.
    void answerUpdateAlert()
    {
        settle();
        // Unlike showHome, no alert is required here; one is answered only if it is up.
        if (visibleAlert().rfind("升级提示|", 0) == 0)
            tapAlert("取消");
    }

    void checkRoutingTable(bool signedIn);

    int loginPopups { 0 };
};

void HomeRoutingTest::checkRoutingTable(bool signedIn)
{
    // Ids -1, 0, 14, an empty id and text open nothing; 11 and 12 open but record no click; 1, 4,
    // 5, 6, 7, 8 and 10 need sign-in. Some resources are shared: 4, 6 and 7 all record 1319101,
    // and 1 and 13 both record 1311101.
    const struct {
        std::string menuId;
        bool needsLogin;
        std::string resource; // "" none
        bool opens;
    } table[] = {
        { "-1", false, "", false },       { "0", false, "", false },         { "1", true, "1311101", true },
        { "2", false, "1314101", true },  { "3", false, "1315101", true },   { "4", true, "1319101", true },
        { "5", true, "1313101", true },   { "6", true, "1319101", true },    { "7", true, "1319101", true },
        { "8", true, "1318101", true },   { "9", false, "1316101", true },   { "10", true, "1317101", true },
        { "11", false, "", true },        { "12", false, "", true },         { "13", false, "1311101", true },
        { "14", false, "", false },       { "", false, "", false },          { "abc", false, "", false },
    };
    {
        if (signedIn)
            signIn();
        showHome();
        routeEveryTile();
        for (const auto& row : table) {
            const std::string name = "menu_id \"" + row.menuId + "\"" + (signedIn ? " signed in" : " signed out");
            const auto eventsBefore = clickEvents().size();
            const int loginsBefore = loginPopups;
            tapTile(row.menuId);
            // A sign-in tile tapped while signed out shows the login popup once and neither opens
            // a screen nor records a click.
            const bool blocked = row.needsLogin && !signedIn;
            EXPECT_EQ(loginPopups - loginsBefore, blocked ? 1 : 0) << name;
            const auto events = clickEvents();
            // A click is recorded only for a tile that has a resource and opens; its screen name
            // is HomeViewController followed by that resource.
            if (row.resource.empty() || blocked || !row.opens) {
                EXPECT_EQ(events.size(), eventsBefore) << name;
            } else {
                ASSERT_EQ(events.size(), eventsBefore + 1) << name;
                EXPECT_EQ(events.back().first, row.resource) << name;
                EXPECT_EQ(events.back().second, "HomeViewController" + row.resource) << name;
            }
            const auto top = std::dynamic_pointer_cast<Destination>(navigation->topViewController());
            if (row.opens && !blocked) {
                ASSERT_TRUE(top) << name;
                // stoi is reached only for rows that open, and all of them have numeric ids.
                EXPECT_EQ(top->destination.menuId, std::stoi(row.menuId)) << name;
                EXPECT_EQ(top->destination.home, home.get()) << name;
                // Popping returns to the home, so the next row starts from it.
                navigation->popViewController(false);
            } else {
                EXPECT_FALSE(top) << name;
            }
        }
    }
}

TEST_F(HomeRoutingTest, EveryMenuIdSignedOut)
{
    checkRoutingTable(false);
}

TEST_F(HomeRoutingTest, EveryMenuIdSignedIn)
{
    checkRoutingTable(true);
}

TEST_F(HomeRoutingTest, PartnerTilesCarryTheirPageAndTitle)
{
    signIn();
    // This setting gives the address that tile 6 carries; tiles 4 and 7 take theirs from the
    // server's API root.
    foundation::Settings::set(HomeDestinations::kSnackShopSetting, "http://127.0.0.1:8890/shop/");
    showHome();
    routeEveryTile();
    const struct {
        std::string menuId;
        std::string url;
        std::string title;
    } cases[] = {
        { "4", server().apiRoot() + "apps/minit/", "迷你厅" },
        { "6", "http://127.0.0.1:8890/shop/", "买零食" },
        { "7", server().apiRoot() + "apps/yxs/", "迎新生" },
    };
    for (const auto& c : cases) {
        tapTile(c.menuId);
        const auto top = std::dynamic_pointer_cast<Destination>(navigation->topViewController());
        ASSERT_TRUE(top) << c.menuId;
        EXPECT_EQ(top->destination.url, c.url);
        EXPECT_EQ(top->destination.title, c.title);
        navigation->popViewController(false);
    }
}

TEST_F(HomeRoutingTest, ATileWithoutAFactoryLogsAndOpensNothing)
{
    signIn();
    showHome();
    // Tile 3 loses its factory, so its tap finds none.
    HomeDestinations::setFactory(3, nullptr);
    foundation::LogCapture log;
    tapTile("3");
    EXPECT_EQ(navigation->topViewController(), home);
    EXPECT_TRUE(log.contains("ActivityViewController has no factory; nothing opens"));
    // The click is still recorded.
    ASSERT_EQ(clickEvents().size(), 1u);
    EXPECT_EQ(clickEvents()[0].second, "HomeViewController1315101");
}

TEST_F(HomeRoutingTest, SchoolButtonOpensTheLoginPopupWhileSignedOut)
{
    showHome();
    EXPECT_EQ(home->_label->currentTitle(), "请先登录...");
    tap("请先登录...");
    EXPECT_EQ(loginPopups, 1);
    // A sign-in is announced before it is stored; one the file could not
    // take leaves the student signed out and the way in where it was.
    foundation::NotificationCenter::defaultCenter().postNotification("loginSuccess");
    EXPECT_EQ(home->_label->currentTitle(), "请先登录...");
    // Still attached after a sign-in.
    signIn();
    foundation::NotificationCenter::defaultCenter().postNotification("loginSuccess");
    EXPECT_EQ(home->_label->currentTitle(), "维尔莫拉示范大学");
    tap("维尔莫拉示范大学");
    EXPECT_EQ(loginPopups, 2);
}

TEST_F(HomeRoutingTest, SignedInSchoolButtonShowsTheSchoolAndDoesNothing)
{
    signIn();
    showHome();
    EXPECT_EQ(home->_label->currentTitle(), "维尔莫拉示范大学");
    // Signed in before the home shows, the button gets no TouchUpInside action, unlike the one in
    // the test above.
    EXPECT_FALSE(home->_label->hasActions(ui::ControlEvents::TouchUpInside));
}

} // namespace

namespace {

TEST_F(HomeRoutingTest, TheMoreTileOpensTheCustomiserWhoseAnswerRebuildsTheGrid)
{
    showHome();
    home->completeSelectionColumnWithResultArray(columns(10));
    // With ten columns, the button tagged 101 in the header spreads the grid so the more tile, the
    // last one, can be reached.
    home->buttonClicked(*dynamic_cast<ui::Button*>(home->_headerView->viewWithTag(101)));
    ASSERT_TRUE(home->_hasSpread);
    // The more tile is the last one, shown once the grid is expanded.
    home->btnClick(*tiles().back());
    navigation->finishPendingTransition();
    auto customiser = std::dynamic_pointer_cast<CustomizeColumnViewController>(navigation->topViewController());
    ASSERT_TRUE(customiser);
    // The customiser's delegate is the home, which is how its answer gets back to the grid.
    EXPECT_EQ(customiser->delegate.get(), static_cast<CustomizeColumnDelegate*>(home.get()));
    ASSERT_EQ(clickEvents().size(), 1u);
    EXPECT_EQ(clickEvents()[0].second, "HomeViewController1311101");

    // Its list has rows, so "完成" shows at once; after it, leaving hands back
    // the archive's seven columns: collapsed, with the more tile.
    ASSERT_TRUE(customiser->isCompleteButtonShown());
    testsupport::settle();
    while (ui::AlertView::visible())
        ASSERT_TRUE(tapAlert("取消")) << "the update offers of the grid's layouts";
    if (!customiser->imageV->isHidden()) {
        ASSERT_TRUE(tapView(*customiser->imageV)) << "the first-use guide";
    }
    ASSERT_TRUE(tap("完成"));
    ASSERT_TRUE(tapPicture("BACK"));
    navigation->finishPendingTransition();
    EXPECT_EQ(navigation->topViewController(), home);
    EXPECT_FALSE(home->_hasSpread);
    // The more tile is the eighth entry, the one with menu_id 13.
    ASSERT_EQ(home->schoolMenuArray.size(), 8u);
    EXPECT_EQ(home->schoolMenuArray.back()->menu_id, "13");
    EXPECT_EQ(tiles().size(), 8u);
}

} // namespace

namespace {

TEST_F(HomeRoutingTest, SignedOutLoginTileLaysTheLoginPopupOverTheNavigation)
{
    HomeDestinations::resetFactories(); // the real login popup
    showHome();
    // Signed out, tile 5 needs sign-in. The popup is found among the navigation's children, with
    // its view laid on the navigation's own view while the home stays on top.
    tapTile("5");
    std::shared_ptr<LoginViewController> popup;
    for (const auto& child : navigation->childViewControllers())
        if (auto login = std::dynamic_pointer_cast<LoginViewController>(child))
            popup = login;
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->view()->superview(), navigation->view().get());
    EXPECT_EQ(navigation->topViewController(), home);
    // A blocked tap records no click.
    EXPECT_TRUE(clickEvents().empty());
}

} // namespace
