/*
 * Tests the right-drawer side menu: its header picture, sex icon and background, taken from stored
 * preferences and a saved avatar file; its rows and the quit row; what each row tap does signed in
 * and signed out; the share sheet and what it logs; the quit animation; and the avatar path from
 * picker through PNG encode, local save, upload and review request. SideMenuTest builds on
 * PopupHarness. Its SetUp puts a 12×9 picture named avatar.png in the photo library so pickers can
 * choose it. Each test opens the menu with openMenu, drives it with taps and loop advances, then
 * checks defaults, the fake server's requests, alerts and logs.
 */
#include "Tests/Core/LoginPopupHarness.h"
#include "Tests/Core/SharePlatforms.h"
#include "Tests/Support/HangGuard.h"

#include "Class/Core/SideMenu/AvatarPicture.h"
#include "Class/Core/Accounts/LoginViewController.h"
#include "Class/Core/Shell/NotificationNames.h"
#include "Class/Core/SideMenu/PersonalCenterController.h"
#include "Class/Core/SideMenu/RightViewController.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Media/ImageCodec.h"
#include "Platform/Media/PhotoLibrary.h"
#include "Platform/Services/SharingClient.h"
#include "Platform/UI/Controllers/ActionSheet.h"
#include "Platform/UI/Views/AppExit.h"
#include "Platform/UI/Controllers/PhotoPicker.h"
#include "Platform/UI/Controls/PhotoGridView.h"
#include "Tests/Support/GlobalQueueGate.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using coretest::PopupHarness;
using foundation::Json;

class SideMenuTest : public PopupHarness {
protected:
    void SetUp() override
    {
        PopupHarness::SetUp();
        // The menu lives in the drawer: what it pushes and opens goes over the
        // whole drawer, in the shell's outer navigation, as in the app.
        navigation = rootNavigation();
        // Shares and sheets from an earlier test would otherwise count here; TearDown clears the
        // client again.
        services::SharingClient::shared().reset();
        const auto library = media::PhotoLibrary::folder();
        std::filesystem::create_directories(library);
        // A solid 12×9 picture; tests tell it apart from the 7-pixel saved avatar and the
        // placeholders by its width or pixels.
        picture = media::Image::filled({ 12, 9 }, 0xff336699);
        std::ofstream(library / "avatar.png", std::ios::binary) << *picture->pngData();
    }
    void TearDown() override
    {
        // Clears the exit status a quit requests, so the quit test's request never reaches the
        // next test.
        ui::AppExit::reset();
        services::SharingClient::shared().reset();
        PopupHarness::TearDown();
    }

    // The menu as the student opens it: the shell's right drawer, slid open.
    std::shared_ptr<RightViewController> openMenu()
    {
        auto menu = std::make_shared<RightViewController>();
        // Opening without animation and then advancing the loop by zero runs the appearance work,
        // so the header and rows are filled before the caller reads them.
        drawer()->setRightDrawerViewController(menu);
        drawer()->openDrawerSide(ui::DrawerSide::Right, false);
        loop().advance(0);
        return menu;
    }

    // A tap on the avatar and then on the source in the sheet it opens.
    void chooseAvatarFrom(RightViewController& menu, const char* source)
    {
        // EXPECT rather than ASSERT, so a missing sheet is reported while the test goes on.
        EXPECT_TRUE(tapView(*menu.personImage));
        EXPECT_TRUE(tap(source));
    }

    // The quit row's button covers the row but for a margin: a finger reaches
    // the row itself only there.
    bool tapQuitRowMargin(RightViewController& menu)
    {
        // Layout first so the table has built its cells; the quit row sits at index rows().size(),
        // one past the configured rows (5 rows, so row 5).
        window().layoutIfNeeded();
        auto row = menu.tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(static_cast<int>(menu.rows().size()), 0));
        if (!row) {
            ADD_FAILURE() << "the quit row is not shown";
            return false;
        }
        // x = 4 falls left of the quit button, which starts at x = 10, so the tap lands on the row
        // itself.
        return tapView(*row, { 4, row->bounds().height() / 2 });
    }

    // Sex 1 is the one the tests expect to show the girl and woman pictures; any other value shows
    // the boy and man pictures.
    static void signIn(int sex = 0)
    {
        defaults().setObject("1024", "id");
        defaults().setObject(sex, "sex");
        defaults().setObject("李明", "name");
    }

    // Tests use side 7 so a saved avatar is told apart by width from the 12-pixel library picture.
    static void saveAvatar(int side)
    {
        AvatarPicture::save(*media::Image::filled({ static_cast<double>(side), static_cast<double>(side) }, 0xff00ff00));
    }

    // The picker the menu presented, answered with the library's avatar.
    void pickAvatar(ui::ViewController& host)
    {
        // ASSERTs return early from this helper, so a missing picker skips the pick instead of
        // tapping into nothing; the transition wait lets the dismissal finish before it is
        // checked.
        ASSERT_TRUE(ui::PhotoPicker::shown());
        ASSERT_TRUE(pickPhotos({ "avatar.png" }));
        advance(ui::ViewController::kTransitionDuration);
        EXPECT_EQ(host.presentedViewController(), nullptr) << "the picker is dismissed";
    }

    // The picture written to the library in SetUp; saved and shown avatars are compared against
    // its pixels.
    media::ImagePtr picture;
};

TEST_F(SideMenuTest, TheHeaderShowsTheAddressTheSavedPictureOrTheSexsPicture)
{
    // Set stores an address under the server's uploads path, Empty stores an empty string, Missing
    // removes the key.
    enum class Head { Set, Empty, Missing };
    // All 24 combinations (2×2×3×2) share one harness, so each iteration rewrites id, sex, head
    // and the saved file before opening the menu.
    for (const bool signedIn : { true, false })
        for (const int sex : { 0, 1 })
            for (const Head head : { Head::Set, Head::Empty, Head::Missing })
                for (const bool saved : { true, false }) {
                    defaults().removeObjectForKey("id");
                    defaults().setObject(sex, "sex");
                    if (signedIn)
                        defaults().setObject("1024", "id");
                    if (head == Head::Set)
                        defaults().setObject(server().apiRoot() + "school/Uploads/none.png", StudentProfile::kStudentHead);
                    else if (head == Head::Empty)
                        defaults().setObject("", StudentProfile::kStudentHead);
                    else
                        defaults().removeObjectForKey(StudentProfile::kStudentHead);
                    // Removed first, so "not saved" really means no file is on disk.
                    std::filesystem::remove(AvatarPicture::path());
                    if (saved)
                        saveAvatar(7);
                    // Failure label made of the inputs as digits: signed in, sex 1, Head::Missing,
                    // not saved gives "1120".
                    const std::string which = std::to_string(signedIn) + std::to_string(sex)
                        + std::to_string(static_cast<int>(head)) + std::to_string(saved);

                    auto menu = openMenu();
                    const auto avatar = menu->personImage->image();
                    // With an address set, the header may show nothing yet or whatever it loaded,
                    // but never a placeholder or the 7-pixel saved picture.
                    if (head == Head::Set) {
                        EXPECT_TRUE(!avatar || (avatar->name() != "boyImage" && avatar->name() != "girlImage"
                                                && avatar->pixelWidth() != 7))
                            << which << ": an address shows only what it loads";
                    } else if (saved) {
                        ASSERT_TRUE(avatar) << which;
                        EXPECT_EQ(avatar->pixelWidth(), 7) << which;
                    } else {
                        ASSERT_TRUE(avatar) << which;
                        EXPECT_EQ(avatar->name(), sex == 1 ? "girlImage" : "boyImage") << which;
                    }
                    // The icon depends only on sign-in and sex, not on the header picture.
                    const auto icon = menu->sexIcon()->image();
                    if (signedIn)
                        EXPECT_EQ(icon ? icon->name() : "", sex == 1 ? "me_woman" : "me_man") << which;
                    else
                        EXPECT_EQ(icon, nullptr) << which;
                    navigation->popToRootViewController(false);
                }
}

TEST_F(SideMenuTest, TheBackgroundShowsItsPlaceholderUntilAPictureIsStored)
{
    const std::string stored = server().apiRoot() + "apps/demo/club_banner1.png";
    const struct {
        const char* name;
        std::optional<std::string> backpic; // nullopt: never stored
        bool placeholder;
    } cases[] = {
        { "never stored", std::nullopt, true },
        { "empty", std::string(), true },
        { "an address", stored, false },
    };
    for (const auto& c : cases) {
        if (c.backpic)
            defaults().setObject(*c.backpic, "backpic");
        else
            defaults().removeObjectForKey("backpic");
        auto menu = openMenu();
        // Lets pending work finish before the image is read, so a loaded address would already
        // have replaced the placeholder.
        testsupport::settle();
        const auto background = menu->topimageView->image();
        ASSERT_TRUE(background) << c.name;
        // An empty string counts as never stored: only a real address replaces backgroundImage.
        EXPECT_EQ(background->name() == "backgroundImage", c.placeholder) << c.name;
        navigation->popToRootViewController(false);
    }
}

TEST_F(SideMenuTest, LoginAndProfileSavesFollowTheSex)
{
    auto menu = openMenu();
    // Written after the menu is open, so only the notification can bring these values into the
    // header.
    signIn(1);
    defaults().setObject(server().apiRoot() + "school/Uploads/none.png", StudentProfile::kStudentHead);
    foundation::NotificationCenter::defaultCenter().postNotification(kLoginSuccess);
    EXPECT_EQ(menu->nameLabel->text(), "李明");
    EXPECT_EQ(menu->sexIcon()->image()->name(), "me_woman");
    ASSERT_TRUE(menu->personImage->image());
    EXPECT_EQ(menu->personImage->image()->name(), "girlImage") << "the placeholder while the address loads";

    defaults().setObject("王芳", "name");
    // Sex is stored as the string "0" here rather than an int, and still gives the man icon.
    defaults().setObject("0", "sex");
    // This second notification has to refresh name and sex just as the login notification does.
    foundation::NotificationCenter::defaultCenter().postNotification(kMyNotificationCenter);
    EXPECT_EQ(menu->nameLabel->text(), "王芳");
    EXPECT_EQ(menu->sexIcon()->image()->name(), "me_man");
}

TEST_F(SideMenuTest, RowsComeFromConfigPlistAndTheQuitRowIsBuiltInCode)
{
    auto menu = openMenu();
    // The configuration gives five rows; the table adds the quit row, so it reports 6 below.
    ASSERT_EQ(menu->rows().size(), 5u);
    const char* titles[] = { "完善个人信息", "我的消息", "关于我们", "更换手机号", "分享给好友" };
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(menu->rows()[i].title, titles[i]);
        EXPECT_FALSE(menu->rows()[i].icon.empty());
    }
    EXPECT_EQ(menu->numberOfRowsInSection(*menu->tableView, 0), 6);
    // Asks the data source directly, so the quit cell is built even where the table would not show
    // it.
    auto quit = menu->cellForRowAtIndexPath(*menu->tableView, ui::IndexPath::forRow(5, 0));
    std::shared_ptr<ui::Button> button;
    for (const auto& child : quit->contentView()->subviews())
        if (auto found = std::dynamic_pointer_cast<ui::Button>(child))
            button = found;
    ASSERT_TRUE(button);
    EXPECT_EQ(button->titleForState(ui::ControlState::Normal), "退出Velmora");
    // With the table 280 wide, the button leaves 10 points on the left that tapQuitRowMargin
    // relies on.
    EXPECT_EQ(button->frame(), (ui::Rect { 10, 5, 260, 40 }));
    EXPECT_EQ(menu->tableView->frame(), (ui::Rect { 0, 200, 280, 300 }));
}

TEST_F(SideMenuTest, RowTapsSignedInAndOut)
{
    // One tap per case and its expected effects: signed out, every row but "关于我们" opens the login
    // pop-up instead; "更换手机号" opens login and posts kChangePhone in both states; the quit row's
    // margin shares like the share row.
    const struct {
        const char* row;      // the row's text; "" for the quit row's margin
        bool signedIn;
        const char* pushed;   // class pushed, or ""
        bool login;           // the login pop-up opens
        bool shared;
        bool changePhone;
    } cases[] = {
        { "完善个人信息", true, "CompleteStudentInfoController", false, false, false },
        { "完善个人信息", false, "", true, false, false },
        { "我的消息", true, "messageVC", false, false, false },
        { "我的消息", false, "", true, false, false },
        { "关于我们", true, "fankuiViewController", false, false, false },
        { "关于我们", false, "fankuiViewController", false, false, false },
        { "更换手机号", true, "", true, false, true },
        { "更换手机号", false, "", true, false, true },
        { "分享给好友", true, "", false, true, false },
        { "分享给好友", false, "", true, false, false },
        { "", true, "", false, true, false },
        { "", false, "", true, false, false },
    };
    for (const auto& c : cases) {
        // Cleared each case so only signIn decides the state.
        defaults().removeObjectForKey("id");
        if (c.signedIn)
            signIn();
        services::SharingClient::shared().reset();
        auto menu = openMenu();
        int changePhone = 0;
        // The observer counts kChangePhone posts during this case only, as it is added after the
        // menu opens.
        auto observer = foundation::NotificationCenter::defaultCenter().addObserver(
            kChangePhone, nullptr, [&](const foundation::Notification&) { ++changePhone; });
        const std::string row = std::string(*c.row ? c.row : "the quit row's margin") + (c.signedIn ? " in" : " out");
        // An empty row text means the quit row's margin is tapped instead of a titled row.
        EXPECT_TRUE(*c.row ? tap(c.row) : tapQuitRowMargin(*menu)) << row;
        advance(ui::ViewController::kTransitionDuration);
        const auto top = navigation->topViewController();
        // The drawer on top means nothing was pushed; otherwise its class name must match.
        EXPECT_EQ(top == drawer() ? std::string() : top->className(), c.pushed) << row;
        EXPECT_EQ(childOfNavigation<LoginViewController>() != nullptr, c.login) << row;
        EXPECT_EQ(services::SharingClient::shared().sharedContents().size(), c.shared ? 1u : 0u) << row;
        EXPECT_EQ(services::SharingClient::shared().visibleShareSheet() != nullptr, c.shared) << row;
        EXPECT_EQ(changePhone, c.changePhone ? 1 : 0) << row;
        // Closing whatever sheet or pop-up opened, so the next case starts from the bare menu.
        if (services::SharingClient::shared().visibleShareSheet()) {
            EXPECT_TRUE(tap(coretest::kShareCancel)) << row;
        }
        if (childOfNavigation<LoginViewController>()) {
            EXPECT_TRUE(tapPicture("close")) << row;
            // Gives the pop-up's dismissal time to finish before popping to the root.
            advance(1);
        }
        navigation->popToRootViewController(false);
    }
    // No tap, the share included, reports to Partner/addShare.
    EXPECT_TRUE(server().requestsTo(action("Partner/addShare")).empty());
}

TEST_F(SideMenuTest, TheShareRowShowsTheSheetOfTheConnectedPlatformsAndLogsWhatWasPicked)
{
    const struct {
        const char* pick;           // the row the finger takes on the sheet
        bool refused;               // the platform refuses the share
        const char* logged;         // "" for nothing
    } cases[] = {
        { "新浪微博", false, "分享成功" },
        { "微信", false, "分享成功" },
        { "QQ空间", true, "分享失败,错误码:22,错误描述:网络不可用" },
        { "取消", false, "" },
    };
    signIn();
    for (const auto& c : cases) {
        services::SharingClient::shared().reset();
        // A fresh client connected as start-up connects it, so the sheet shows exactly
        // kShareSheetRows.
        coretest::connectSharePlatforms();
        openMenu();
        testsupport::settle();
        // Counted after settling, so any request caused by the tap or the pick shows as a
        // difference.
        const size_t requestsBefore = server().requests().size();
        foundation::LogCapture log;
        ASSERT_TRUE(tap("分享给好友")) << c.pick;
        advance(0);
        const auto sheet = services::SharingClient::shared().visibleShareSheet();
        ASSERT_TRUE(sheet) << "分享给好友 shows nothing";
        EXPECT_EQ(sheet->buttonTitles(), coretest::kShareSheetRows) << c.pick;
        expectNoAuditFindings();
        if (c.refused)
            services::SharingClient::shared().failNextPick({ 22, "网络不可用" });
        EXPECT_TRUE(tap(c.pick)) << c.pick;
        advance(0);
        EXPECT_FALSE(services::SharingClient::shared().visibleShareSheet()) << c.pick;
        // Each outcome word must be logged exactly when the expected text starts with it; a cancel
        // expects neither.
        for (const char* said : { "分享成功", "分享失败" })
            EXPECT_EQ(log.contains(said), std::string(c.logged).starts_with(said)) << c.pick << ": " << said;
        if (*c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.pick;
        }
        // Whatever was picked, the app's share goes to no server: no report, no request.
        testsupport::settle();
        EXPECT_EQ(server().requests().size(), requestsBefore) << c.pick;
    }
}

TEST_F(SideMenuTest, TheShareNamesTheProductPage)
{
    signIn();
    auto menu = openMenu();
    // Called directly with a null sender, with no tap and no sheet needed.
    menu->shareToSocial(nullptr);
    ASSERT_EQ(services::SharingClient::shared().sharedContents().size(), 1u);
    const auto& content = services::SharingClient::shared().sharedContents()[0];
    // The page is built from the PRODUCT_URL setting plus a fixed path; the shared text and url
    // both use it.
    const std::string page = foundation::Settings::get("PRODUCT_URL") + "/web/m_index.html";
    EXPECT_EQ(content.content, "【Velmora】," + page);
    EXPECT_EQ(content.defaultContent, "Velmora");
    EXPECT_EQ(content.title, "Velmora");
    EXPECT_EQ(content.url, page);
}

TEST_F(SideMenuTest, QuitFadesAndShrinksTheWindowForOneSecondThenEndsWithStatusZero)
{
    openMenu();
    EXPECT_TRUE(tap(RightViewController::kQuitTitle));
    // At 0.99 s the one-second animation has not ended, so no exit yet, though the window model
    // already holds the end values.
    advance(0.99);
    EXPECT_FALSE(ui::AppExit::requested());
    EXPECT_EQ(window().alpha(), 0) << "the model takes the final values at once";
    EXPECT_EQ(window().frame(), (ui::Rect { 0, 320, 0, 0 }));
    // 0.02 s more passes the one-second mark, and the exit is requested with status 0.
    advance(0.02);
    ASSERT_TRUE(ui::AppExit::requested());
    EXPECT_EQ(*ui::AppExit::requested(), 0);
}

TEST_F(SideMenuTest, APickedAvatarIsKeptAsPngUploadedAndSentForReview)
{
    signIn();
    auto menu = openMenu();
    // Equal counts before and after mean the encode ran off the main thread.
    const auto mainEncodes = media::encodesOnThisThread();
    const double choosing = foundation::nowTime();
    chooseAvatarFrom(*menu, AvatarPicture::kLocalPhoto);
    pickAvatar(*menu);
    // The review request comes last in the chain, after the save and the upload.
    const auto head = waitForRequest(action("Student/chgStudentHead"));
    ASSERT_TRUE(head);
    const double sent = foundation::nowTime();
    EXPECT_EQ(media::encodesOnThisThread(), mainEncodes) << "the PNG is encoded on the global queue";

    const auto saved = media::PhotoLibrary::load(AvatarPicture::path());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->pixels(), picture->pixels());
    const auto upload = server().lastRequestTo(refserver::kUploadPath);
    ASSERT_TRUE(upload);
    ASSERT_EQ(upload->files.size(), 1u);
    // Named after the clock when the encoded picture went out: some moment
    // between the choice and the review request. The finger's waits (the
    // sheet coming up, the picker sliding in and out) end near a second's
    // turn, and the encode on the global queue may end before or after the
    // last of them, so that moment's second is one of those the waits spanned.
    std::vector<std::string> clockNames;
    // E.g. choosing at 100.4 and sent at 102.7 gives names for seconds 100, 101 and 102.
    for (double second = std::floor(choosing); second <= sent; second += 1)
        clockNames.push_back(foundation::formatDate(second, "yyyyMMddHHmmss") + ".png");
    EXPECT_THAT(clockNames, ::testing::Contains(upload->files[0].fileName)) << "named after the clock";
    std::ifstream file(AvatarPicture::path(), std::ios::binary);
    // The upload carries exactly the bytes on disk, and these also equal a fresh PNG encode of the
    // loaded picture.
    EXPECT_EQ(upload->files[0].bytes, std::string(std::istreambuf_iterator<char>(file), {})) << "the saved file's bytes are sent";
    EXPECT_EQ(upload->files[0].bytes, *saved->pngData());
    // The review request sends only the student id and the stored upload reply as url.
    EXPECT_EQ(head->fields, (refserver::Fields { { "student_id", "1024" }, { "url", defaults().stringForKey("responseString") } }))
        << "no timestamp and no sign";
    EXPECT_NE(defaults().stringForKey("responseString").find("school/Uploads/"), std::string::npos);
    ASSERT_TRUE(until([] { return ui::AlertView::visible() != nullptr; }));
    // Alert text as title|message|button.
    EXPECT_EQ(visibleAlert(), "提示|头像上传成功，审核中|确定");
}

TEST_F(SideMenuTest, WhileTheAvatarIsEncodedNothingIsSavedOrSent)
{
    signIn();
    auto menu = openMenu();
    chooseAvatarFrom(*menu, AvatarPicture::kLocalPhoto);
    auto picker = ui::PhotoPicker::shown();
    ASSERT_TRUE(picker);
    auto grid = std::dynamic_pointer_cast<ui::PhotoGridView>(picker->view());
    ASSERT_TRUE(grid);
    const auto& photos = grid->photos();
    const auto avatar = std::find_if(photos.begin(), photos.end(), [](const auto& photo) { return photo.filename() == "avatar.png"; });
    ASSERT_NE(avatar, photos.end());
    const auto mainEncodes = media::encodesOnThisThread();
    // The picker's decode waits behind the first gate, the second gate behind
    // it: the encode the pick then asks for waits behind the second.
    testsupport::GlobalQueueGate beforeDecode;
    // Taps the grid cell at the avatar's index in the picker's photo list.
    ASSERT_TRUE(tapView(grid->cellAt(static_cast<size_t>(avatar - photos.begin())).get()));
    // Still picking because the decode is blocked behind beforeDecode.
    EXPECT_TRUE(picker->isPicking());
    testsupport::GlobalQueueGate gate;
    beforeDecode.open();
    // Picking ends once the decode is done; the encode it asks for is now queued behind gate.
    ASSERT_TRUE(testsupport::runUntil([&] { return !picker->isPicking(); }));
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_EQ(menu->presentedViewController(), nullptr) << "the picker is dismissed at once";
    EXPECT_FALSE(AvatarPicture::exists()) << "saved before it is encoded";
    EXPECT_TRUE(server().requestsTo(refserver::kUploadPath).empty()) << "sent before it is encoded";

    // Opening the gate lets the encode run, then the save, the upload and the review request
    // follow.
    gate.open();
    ASSERT_TRUE(waitForRequest(action("Student/chgStudentHead")));
    testsupport::settle();
    EXPECT_TRUE(AvatarPicture::exists());
    EXPECT_EQ(server().requestsTo(refserver::kUploadPath).size(), 1u);
    EXPECT_EQ(media::encodesOnThisThread(), mainEncodes) << "the main thread encoded";
}

TEST_F(SideMenuTest, TheUploadReplyIsTheAddressWithoutTheWhiteSpaceAroundIt)
{
    const struct {
        const char* reply;
        std::optional<std::string> sent; // nullopt: nothing is sent for review
    } cases[] = {
        { " http://pictures.example/a.png\n", "http://pictures.example/a.png" },
        { "\thttp://pictures.example/b.png\r\n", "http://pictures.example/b.png" },
        { " \r\n", std::nullopt },
        { "http://pictures.example/1\n2.png", std::nullopt },
    };
    signIn();
    auto menu = openMenu();
    for (const auto& c : cases) {
        // Cleared per case so the last request and the stored reply come from this case alone.
        server().clearRequests();
        defaults().removeObjectForKey("responseString");
        // The upload answers with this raw text; surrounding white space is trimmed, while white
        // space only or a newline inside the address sends nothing.
        server().script(refserver::kUploadPath, refserver::ScriptedAnswer::text(c.reply));
        chooseAvatarFrom(*menu, AvatarPicture::kLocalPhoto);
        pickAvatar(*menu);
        ASSERT_TRUE(waitForRequest(refserver::kUploadPath)) << c.reply;
        testsupport::settle();
        const auto head = server().lastRequestTo(action("Student/chgStudentHead"));
        EXPECT_EQ(head.has_value(), c.sent.has_value()) << c.reply;
        if (head && c.sent) {
            EXPECT_EQ(head->field("url"), *c.sent) << c.reply;
            EXPECT_EQ(defaults().stringForKey("responseString"), *c.sent) << c.reply;
        }
        // Removes this case's alert so it cannot cover the next case's taps.
        ui::AlertView::removeAll();
    }
}

TEST_F(SideMenuTest, ARefusedAddressShowsNothingAndKeepsTheUploadedAddress)
{
    auto menu = openMenu();
    chooseAvatarFrom(*menu, AvatarPicture::kLocalPhoto);
    pickAvatar(*menu);
    const auto head = waitForRequest(action("Student/chgStudentHead"));
    ASSERT_TRUE(head);
    // Without signIn the review request carries "-1" as the student id.
    EXPECT_EQ(head->field("student_id"), "-1") << "no id";
    testsupport::settle();
    EXPECT_EQ(visibleAlert(), "") << "error 1 shows nothing";
    // The upload's reply stays stored even though the review request was refused.
    EXPECT_FALSE(defaults().stringForKey("responseString").empty());
}

TEST_F(SideMenuTest, CancelNoCameraAndAFailedUploadSendNothing)
{
    signIn();
    auto menu = openMenu();
    chooseAvatarFrom(*menu, AvatarPicture::kLocalPhoto);
    ASSERT_TRUE(cancelPhotoPick());
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_EQ(menu->presentedViewController(), nullptr);

    // With the CAMERA setting at "0", choosing the camera opens no picker.
    foundation::Settings::set("CAMERA", "0");
    chooseAvatarFrom(*menu, AvatarPicture::kTakePhoto);
    EXPECT_EQ(ui::PhotoPicker::shown(), nullptr) << "no camera, no picker";

    // A 500 from the upload stops the chain: no review request, and responseString is never
    // written, so it is null rather than empty.
    server().script(refserver::kUploadPath, refserver::ScriptedAnswer::withStatus(500));
    chooseAvatarFrom(*menu, AvatarPicture::kLocalPhoto);
    pickAvatar(*menu);
    ASSERT_TRUE(waitForRequest(refserver::kUploadPath));
    testsupport::settle();
    EXPECT_TRUE(server().requestsTo(action("Student/chgStudentHead")).empty());
    EXPECT_TRUE(defaults().objectForKey("responseString").is_null());

    // With CAMERA at "1", the camera picker opens with editing allowed.
    foundation::Settings::set("CAMERA", "1");
    chooseAvatarFrom(*menu, AvatarPicture::kTakePhoto);
    auto camera = std::dynamic_pointer_cast<ui::ImagePickerController>(ui::PhotoPicker::shown());
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->sourceType(), ui::ImagePickerSourceType::Camera);
    EXPECT_TRUE(camera->allowsEditing());
}

TEST_F(SideMenuTest, APickInThePersonalCentreShowsInAMenuBuiltLater)
{
    signIn();
    defaults().setObject("维尔莫拉示范大学", "school_name");
    defaults().setObject("杭州", "placeName");
    auto centre = std::make_shared<PersonalCenterController>();
    navigation->pushViewController(centre, false);
    const auto mainEncodes = media::encodesOnThisThread();
    // Called directly rather than through a tap.
    centre->LocalPhoto();
    pickAvatar(*centre);
    // The centre shows the 12-pixel picture at once, before it is encoded and saved.
    EXPECT_EQ(centre->iconImage->image()->pixelWidth(), 12);
    // The save happens only after the global queue's encode, so it is waited for.
    ASSERT_TRUE(until([] { return AvatarPicture::exists(); })) << "saved once the global queue has encoded it";
    EXPECT_EQ(media::encodesOnThisThread(), mainEncodes);
    testsupport::settle();
    EXPECT_TRUE(server().requestsTo(refserver::kUploadPath).empty()) << "nothing uploaded from the personal centre";
    navigation->popToRootViewController(false);

    auto menu = openMenu();
    // A menu built later reads the file the centre saved.
    EXPECT_EQ(menu->personImage->image()->pixels(), picture->pixels());
}

TEST_F(SideMenuTest, TheMenuHidesTheRootBarWheneverItAppears)
{
    signIn();
    openMenu();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(tap("完善个人信息"));
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_FALSE(navigation->isNavigationBarHidden()) << "the form shows the bar";
    navigation->popViewController(false);
    // The menu hides the root bar again each time it reappears, not only the first time.
    EXPECT_TRUE(navigation->isNavigationBarHidden()) << "and after the pop it hides again";
}

} // namespace
