/*
 * Drives AppDelegate launches through the AppTest fixture and checks the resulting state. A
 * parameterized table seeds the everLaunched and vierson defaults before launch, then checks the
 * firstLaunch flag and whether guide pages are pushed above the drawer. The start tests cover the
 * statistics database, which is created only when its file is missing, the shell's navigation and
 * drawer setup, the intro view, app-wide bar appearance, service registration with keys taken from
 * Settings, and the forwarding of opened URLs. Each launch is followed by quit before the next one
 * in the same test.
 */
#include "Tests/Core/AppDelegateTestSupport.h"

#include "Class/Core/Shell/ETNavigationController.h"
#include "Class/Core/Shell/LoadingViewController.h"
#include "Class/Core/SideMenu/RightViewController.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Store/Database.h"
#include "Platform/UI/Controllers/NavigationBar.h"

#include <filesystem>

namespace coretest {
namespace {

using foundation::Json;

// A null Json field means the key is left unset in the defaults before launch.
struct FlagsCase {
    const char* name;
    Json everLaunched; // null: missing
    Json vierson;      // null: missing
    bool firstLaunch;
    bool guidePages;
};

// Test names and gtest's output show the case's name, not its bytes.
void PrintTo(const FlagsCase& c, std::ostream* os) { *os << c.name; }

// Combines the launch fixture with gtest's parameter interface so each FlagsCase runs as its own
// named test.
class AppDelegateFirstRunTest : public AppTest, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(AppDelegateFirstRunTest, FlagsAndGuidePages)
{
    const auto& c = GetParam();
    auto& defaults = foundation::UserDefaults::standard();
    // Only non-null values are written, so the missing-key cases launch with that key truly absent
    // rather than stored as null.
    if (!c.everLaunched.is_null())
        defaults.setObject(c.everLaunched, "everLaunched");
    if (!c.vierson.is_null())
        defaults.setObject(c.vierson, "vierson");

    launch();

    // Whatever was seeded, launch leaves everLaunched true and always writes firstLaunch.
    EXPECT_TRUE(defaults.boolForKey("everLaunched"));
    ASSERT_FALSE(defaults.objectForKey("firstLaunch").is_null());
    // The table makes firstLaunch true exactly when everLaunched was missing before this launch.
    EXPECT_EQ(defaults.boolForKey("firstLaunch"), c.firstLaunch);
    auto* navigation = rootNavigation();
    ASSERT_NE(navigation, nullptr);
    // Guide pages appear unless vierson equals the current version, whether stored as text or as a
    // number. When they appear, a LoadingViewController sits above the drawer, giving two
    // controllers.
    if (c.guidePages) {
        ASSERT_EQ(navigation->viewControllers().size(), 2u);
        auto guide = std::dynamic_pointer_cast<LoadingViewController>(navigation->topViewController());
        ASSERT_NE(guide, nullptr);
        // The guide has three pages and loading type 0.
        EXPECT_EQ(guide->dataSource,
                  (std::vector<std::string> { "new_user1@2x.png", "new_user2@2x.png", "new_user3@2x.png" }));
        EXPECT_EQ(guide->loadingType, 0);
    } else {
        ASSERT_EQ(navigation->viewControllers().size(), 1u);
        // Without guide pages the drawer is the only controller on the root stack.
        EXPECT_EQ(navigation->topViewController(), delegate->drawerController);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppDelegateFirstRunTest,
    ::testing::Values(FlagsCase { "NeverLaunchedNoVersion", nullptr, nullptr, true, true },
                      FlagsCase { "NeverLaunchedVersionText", nullptr, "20150707", true, false },
                      FlagsCase { "NeverLaunchedVersionNumber", nullptr, 20150707, true, false },
                      FlagsCase { "NeverLaunchedOtherVersion", nullptr, "20150708", true, true },
                      FlagsCase { "LaunchedNoVersion", true, nullptr, false, true },
                      FlagsCase { "LaunchedVersionText", true, "20150707", false, false },
                      FlagsCase { "LaunchedVersionNumber", true, 20150707, false, false },
                      FlagsCase { "LaunchedOtherVersion", true, "20150708", false, true }),
    [](const auto& info) { return std::string(info.param.name); });

class AppDelegateStartTest : public AppTest {
protected:
    // The database file lives in the documents folder, and the existence checks below depend on
    // that location.
    static std::filesystem::path statisticsPath() { return foundation::Paths::documentPath("DATA.SQLITE"); }

    // Returns 0 when the file cannot be opened or the query yields no rows. COUNT(*) comes back as
    // text through textOf and is converted with stoll.
    static size_t deviceRecordCount()
    {
        auto opened = store::Database::open(statisticsPath());
        if (!opened.db)
            return 0;
        const auto rows = opened.db->query("SELECT COUNT(*) AS n FROM dataCollectionDB");
        return rows.empty() ? 0 : static_cast<size_t>(std::stoll(store::textOf(rows.front(), "n")));
    }
};

// The first launch creates the file holding one device record, hands out the open database and
// stores a DEVICE_ID.
TEST_F(AppDelegateStartTest, StatisticsDatabaseIsCreatedOnlyWhenMissing)
{
    auto& defaults = foundation::UserDefaults::standard();
    ASSERT_FALSE(std::filesystem::exists(statisticsPath()));
    launch();
    ASSERT_TRUE(std::filesystem::exists(statisticsPath()));
    EXPECT_EQ(deviceRecordCount(), 1u);
    EXPECT_NE(delegate->statisticsDatabase(), nullptr);
    const auto deviceId = defaults.stringForKey("DEVICE_ID");
    EXPECT_FALSE(deviceId.empty());

    quit();
    launch();
    EXPECT_EQ(deviceRecordCount(), 1u);
    // With the file already present, the delegate exposes no statistics database and adds no
    // record, and the stored device id is unchanged.
    EXPECT_EQ(delegate->statisticsDatabase(), nullptr);
    EXPECT_EQ(defaults.stringForKey("DEVICE_ID"), deviceId);
    // everLaunched was set by the first launch, so this second launch is not a first launch.
    EXPECT_FALSE(defaults.boolForKey("firstLaunch"));

    // Only the file went: a new record of the same device, the flags untouched.
    quit();
    std::filesystem::remove(statisticsPath());
    launch();
    EXPECT_EQ(deviceRecordCount(), 1u);
    EXPECT_EQ(defaults.stringForKey("DEVICE_ID"), deviceId);
    auto opened = store::Database::open(statisticsPath());
    ASSERT_TRUE(opened) << opened.error;
    const auto rows = opened.db->query("SELECT DEVICE_ID, DEVICE_ID_APP FROM dataCollectionDB");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(store::textOf(rows[0], "DEVICE_ID"), deviceId);
    // DEVICE_ID_APP is the device id followed by "@" and the app version, built from the DEVICE_ID
    // kept in the defaults.
    EXPECT_EQ(store::textOf(rows[0], "DEVICE_ID_APP"), deviceId + "@20150707");
    EXPECT_TRUE(defaults.boolForKey("everLaunched"));
    EXPECT_FALSE(defaults.boolForKey("firstLaunch"));
}

TEST_F(AppDelegateStartTest, ShellIsADrawerAroundTheHomeNavigation)
{
    launch();
    auto* root = rootNavigation();
    ASSERT_NE(root, nullptr);
    // The root is an ETNavigationController with its bar hidden, the drawer is at the bottom of
    // its stack, and the window is made key.
    EXPECT_NE(dynamic_cast<ETNavigationController*>(root), nullptr);
    EXPECT_TRUE(root->isNavigationBarHidden());
    EXPECT_EQ(root->viewControllers().front(), delegate->drawerController);
    EXPECT_TRUE(delegate->window->isKeyWindow());

    auto& drawer = *delegate->drawerController;
    EXPECT_EQ(drawer.centerViewController(), delegate->homeNavigationController());
    EXPECT_NE(std::dynamic_pointer_cast<RightViewController>(drawer.rightDrawerViewController()), nullptr);
    // The right drawer is at most 280 points wide, and every gesture mode can open or close it.
    EXPECT_EQ(drawer.maximumRightDrawerWidth(), 280);
    EXPECT_EQ(drawer.openDrawerGestureModeMask(), ui::OpenDrawerGesture::All);
    EXPECT_EQ(drawer.closeDrawerGestureModeMask(), ui::CloseDrawerGesture::All);
    EXPECT_EQ(delegate->homeNavigationController()->viewControllers().size(), 1u);
}

TEST_F(AppDelegateStartTest, TheUnusedIntroFadesInOverTheWindowAndItsEndPutsTheDrawerInANewRoot)
{
    launch();
    // Waiting out the launch cover first keeps the cover out of the window before the intro is
    // added.
    advance(AppDelegate::kLaunchCoverSeconds);
    const auto before = delegate->window->rootViewController();
    delegate->showIntroWithCrossDissolve();
    auto intro = delegate->introView();
    ASSERT_TRUE(intro);
    // The intro is added straight onto the window at its full bounds, not pushed onto a navigation
    // stack, and it has three pages.
    EXPECT_EQ(intro->superview(), delegate->window.get());
    EXPECT_EQ(intro->frame(), delegate->window->bounds());
    EXPECT_EQ(intro->pageCount(), 3u);
    advance(AppDelegate::kIntroCrossDissolveSeconds);
    // After the cross-dissolve duration the intro has faded in fully.
    EXPECT_EQ(intro->alpha(), 1);

    const double width = delegate->window->bounds().width();
    // An offset of twice the width shows the third and last page, where a tap ends the intro.
    intro->scrollView()->setContentOffset({ 2 * width, 0 });
    EXPECT_TRUE(delegate->window->tap(delegate->window->bounds().center()));
    EXPECT_EQ(intro->superview(), nullptr);
    auto root = delegate->window->rootViewController();
    // Ending the intro installs a new ETNavigationController root, different from the one present
    // before, with the drawer at its front.
    ASSERT_NE(root, before);
    auto* navigation = dynamic_cast<ETNavigationController*>(root.get());
    ASSERT_NE(navigation, nullptr);
    EXPECT_EQ(navigation->viewControllers().front(), delegate->drawerController);
}

TEST_F(AppDelegateStartTest, AppWideLook)
{
    launch();
    const auto& bar = ui::NavigationBar::appearance();
    ASSERT_TRUE(bar.barTintColor.has_value());
    // The bar tint is an exact RGB value, while the bar tint color, title text and bar button text
    // are all white, with button text at 13 points.
    EXPECT_EQ(*bar.barTintColor, ui::Color::rgb255(0x1e, 0x88, 0xba));
    EXPECT_EQ(bar.tintColor, ui::Color::white());
    EXPECT_EQ(bar.titleTextAttributes.color, ui::Color::white());
    const auto& items = ui::BarButtonItem::appearanceTitleTextAttributes();
    EXPECT_EQ(items.color, ui::Color::white());
    ASSERT_TRUE(items.font.has_value());
    EXPECT_EQ(items.font->pointSize, 13);
    EXPECT_EQ(delegate->homeNavigationController()->preferredStatusBarStyle(), ui::StatusBarStyle::LightContent);
}

TEST_F(AppDelegateStartTest, RegistersTheAdvertisingAndSharingClientsWithKeysFromSettings)
{
    foundation::Settings::set("AD_APP_ID", "ad-id");
    foundation::Settings::set("SHARE_APP_KEY", "share-key");
    foundation::Settings::set("SINA_APP_KEY", "sk");
    foundation::Settings::set("SINA_APP_SECRET", "ss");
    foundation::Settings::set("SINA_REDIRECT_URI", "http://127.0.0.1/r");
    foundation::Settings::set("TENCENT_WEIBO_APP_KEY", "tk");
    foundation::Settings::set("TENCENT_WEIBO_APP_SECRET", "ts");
    foundation::Settings::set("PRODUCT_URL", "http://127.0.0.1/p");
    foundation::Settings::set("WECHAT_APP_ID", "wxid");
    foundation::Settings::set("WECHAT_APP_SECRET", "ws");
    foundation::Settings::set("QQ_APP_ID", "qid");
    foundation::Settings::set("QQ_APP_KEY", "qk");
    foundation::LogCapture log;
    launch();

    // Launch registers the advertising client with the AD_APP_ID setting, channel 100 labelled
    // "AppStore", and starts it.
    const auto& ads = services::AdvertisingClient::shared();
    EXPECT_EQ(ads.channelId(), 100);
    EXPECT_EQ(ads.channelDescription(), "AppStore");
    EXPECT_TRUE(ads.inAppStore());
    EXPECT_TRUE(ads.isLaunched());
    EXPECT_EQ(ads.appId(), "ad-id");

    const auto& sharing = services::SharingClient::shared();
    EXPECT_TRUE(sharing.isRegistered());
    EXPECT_EQ(sharing.registeredAppKey(), "share-key");
    using P = services::SharePlatform;
    struct Expected {
        P platform;
        const char* key;
        const char* secret;
        const char* redirect;
        bool kit;
    };
    // Connections are expected in this exact order. Sina is registered twice, first without the
    // kit and then with it. Tencent Weibo takes PRODUCT_URL as its redirect. WeChat is registered
    // twice, first without its secret and then with it, and QZone uses the QQ id and key.
    const Expected expected[] = {
        { P::SinaWeibo, "sk", "ss", "http://127.0.0.1/r", false },
        { P::SinaWeibo, "sk", "ss", "http://127.0.0.1/r", true },
        { P::TencentWeibo, "tk", "ts", "http://127.0.0.1/p", true },
        { P::WeChat, "wxid", "", "", true },
        { P::WeChat, "wxid", "ws", "", true },
        { P::QZone, "qid", "qk", "", true },
    };
    ASSERT_EQ(sharing.connections().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const auto& c = sharing.connections()[i];
        EXPECT_EQ(c.platform, expected[i].platform);
        EXPECT_EQ(c.appKey, expected[i].key);
        EXPECT_EQ(c.appSecret, expected[i].secret);
        EXPECT_EQ(c.redirectUri, expected[i].redirect);
        EXPECT_EQ(c.withKit, expected[i].kit);
    }
    // None of the secret or key values set above may reach the log during launch.
    for (const char* secret : { "ad-id", "share-key", "ss", "ts", "ws", "qk" })
        EXPECT_FALSE(log.contains(secret)) << secret;
}

TEST_F(AppDelegateStartTest, OpenedURLsGoToTheSharingClient)
{
    foundation::Settings::set("WECHAT_APP_ID", "wxid");
    foundation::Settings::set("SINA_APP_KEY", "123");
    launch();
    // deliverOpenURL returns true for the WeChat id scheme and for "wb" plus the Sina key, and
    // false for an unknown scheme. All three URLs are still handed to the sharing client, in
    // order.
    EXPECT_TRUE(application().deliverOpenURL("wxid://oauth?code=1"));
    EXPECT_TRUE(application().deliverOpenURL("wb123://response", "com.example.weibo", Json::object()));
    EXPECT_FALSE(application().deliverOpenURL("other://x"));
    EXPECT_EQ(services::SharingClient::shared().handedURLs(),
              (std::vector<std::string> { "wxid://oauth?code=1", "wb123://response", "other://x" }));
}

} // namespace
} // namespace coretest
