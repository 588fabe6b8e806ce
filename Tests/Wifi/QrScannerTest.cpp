// The QR-code scanner on the file camera: its scan line, the first code it
// recognises, Cancel, no camera; and the login screen's hand-off through it.

#include "Tests/Wifi/WifiTest.h"

#include "Class/Wifi/RootViewController.h"

#include "RefServer/Dialer/CredentialCheck.h"
#include "RefServer/Qr/QrPicture.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Tests/Support/GlobalQueueGate.h"

#include <fstream>

namespace {

// Stands in for the scanner's delegate. It records every report and whether the scanner was still
// presented when the report came, which is how the tests see that the call waits for the
// dismissal.
class Receiver : public ui::ViewController, public PassValueDelegate {
public:
    void returnQrCodeString(const std::optional<std::string>& text) override
    {
        calls.push_back(text);
        auto shown = scanner.lock();
        // The weak_ptr keeps the receiver from holding the scanner alive. A scanner already gone,
        // or one without a presenter, both count as not presented.
        presentedAtCall = shown && shown->presentingViewController() != nullptr;
    }
    std::vector<std::optional<std::string>> calls;
    std::weak_ptr<ui::ViewController> scanner;
    bool presentedAtCall { false };
};

class QrScannerTest : public wifitest::WifiTest {
protected:
    void SetUp() override
    {
        WifiTest::SetUp();
        // Each test starts with this receiver shown in the shell, so it can present the scanner
        // and read its reports.
        receiver = std::make_shared<Receiver>();
        showShell(receiver);
    }

    std::string picture(const std::vector<std::string>& texts, const std::string& name)
    {
        // Encodes the texts as QR codes in one PNG and writes it into the data folder. The
        // returned path is what CAMERA_IMAGE takes to feed the file camera.
        const auto png = refserver::qrPicturesPng(texts);
        EXPECT_TRUE(png);
        const auto path = (dataDir() / name).string();
        std::ofstream(path, std::ios::binary) << *png;
        return path;
    }

    // Presents a scanner and lets its presentation end.
    std::shared_ptr<RootViewController> present()
    {
        auto scanner = std::make_shared<RootViewController>();
        // The delegate and the receiver's scanner pointer are set before presenting, so a code
        // recognised during the presentation already has somewhere to go.
        scanner->delegate = ui::WeakRef<PassValueDelegate>(receiver.get());
        receiver->scanner = scanner;
        bool presented = false;
        receiver->presentViewController(scanner, true, [&presented] { presented = true; });
        // Half a second lets the animated presentation finish. presented is captured by reference,
        // so it must be checked here, before this function returns.
        loop().advance(0.5);
        EXPECT_TRUE(presented) << "the presentation has ended";
        return scanner;
    }

    // Lets the file camera take frames and their decoding finish.
    void scanFor(double seconds)
    {
        // Each 0.1 s step is followed by settle(), so a frame taken in that step is decoded before
        // the next step starts.
        for (double t = 0; t < seconds; t += 0.1) {
            loop().advance(0.1);
            testsupport::settle();
        }
    }

    std::shared_ptr<Receiver> receiver;
};

TEST_F(QrScannerTest, TheLineSweepsTheFrame)
{
    // With "none" there is no camera input, so nothing is recognised and only the line moves.
    foundation::Settings::set("CAMERA_IMAGE", "none");
    auto scanner = present();
    // Presenting took some ticks: count from a fresh scanner's own start.
    scanner = std::make_shared<RootViewController>();
    scanner->view();
    EXPECT_EQ(scanner->line->frame(), (ui::Rect { 50, 110, 220, 2 }));
    auto tick = [&](int times) {
        for (int i = 0; i < times; ++i)
            loop().advance(RootViewController::kLineInterval);
    };
    tick(140);
    EXPECT_EQ(scanner->line->frame().y(), 390);
    EXPECT_TRUE(scanner->upOrdown);
    tick(140);
    EXPECT_EQ(scanner->line->frame().y(), 110);
    EXPECT_FALSE(scanner->upOrdown);
    tick(1);
    EXPECT_EQ(scanner->line->frame().y(), 112);
}

TEST_F(QrScannerTest, OneCodeOneCallAfterTheDismissal)
{
    foundation::Settings::set("CAMERA_IMAGE", picture({ "hello scanner" }, "one.png"));
    // The camera's frames are decoded only once the scanner is on screen.
    testsupport::GlobalQueueGate decoding;
    auto scanner = present();
    EXPECT_TRUE(scanner->preview->session()->isRunning()) << "nothing recognised while presented";
    decoding.open();
    // The frame taken meanwhile is decoded: the code stops the camera and
    // starts the dismissal, and the call waits for its end.
    ASSERT_TRUE(testsupport::settle());
    EXPECT_FALSE(scanner->session->isRunning()) << "the code was recognised";
    EXPECT_TRUE(receiver->calls.empty()) << "called before the dismissal ended";
    EXPECT_TRUE(scanner->presentingViewController()) << "the dismissal is under way";
    // A second lets the dismissal finish. Only then does the single report arrive, with the
    // scanner no longer presented.
    loop().advance(1.0);
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(receiver->calls[0], "hello scanner");
    EXPECT_FALSE(receiver->presentedAtCall) << "the scanner had closed";
    EXPECT_FALSE(scanner->isScanning()) << "the line stopped";
    // Frames taken after the first recognition must not produce a second call.
    scanFor(1.0);
    EXPECT_EQ(receiver->calls.size(), 1u) << "only the first report counts";
}

TEST_F(QrScannerTest, ACodeSeenWhileBeingPresentedClosesOnceItHasAppeared)
{
    foundation::Settings::set("CAMERA_IMAGE", picture({ "early" }, "early.png"));
    auto scanner = std::make_shared<RootViewController>();
    scanner->delegate = ui::WeakRef<PassValueDelegate>(receiver.get());
    receiver->scanner = scanner;
    // No completion, and no waiting: the scan below starts while the presentation animation is
    // still running.
    receiver->presentViewController(scanner, true);
    scanFor(0.2); // recognised before the presentation has finished
    loop().advance(1.0);
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(receiver->calls[0], "early");
    EXPECT_TRUE(receiver->view()->window()) << "the presenter is back in the window";
}

TEST_F(QrScannerTest, TwoCodesGiveTheFirstOnly)
{
    foundation::Settings::set("CAMERA_IMAGE", picture({ "left code", "right code" }, "two.png"));
    present();
    scanFor(0.5);
    loop().advance(1.0);
    ASSERT_EQ(receiver->calls.size(), 1u);
    // Either code may be reported, since the order in which codes are recognised within a frame is
    // not fixed. Only the count is checked.
    EXPECT_TRUE(receiver->calls[0] == "left code" || receiver->calls[0] == "right code");
}

TEST_F(QrScannerTest, NoCodeKeepsScanning)
{
    // A picture that holds no QR code, so the camera runs but nothing is recognised.
    foundation::Settings::set("CAMERA_IMAGE", (foundation::Paths::resourcesDir() / "wifi_bg@2x.png").string());
    auto scanner = present();
    scanFor(1.0);
    EXPECT_TRUE(receiver->calls.empty());
    EXPECT_EQ(topController(), scanner);
    EXPECT_TRUE(scanner->isScanning());
    EXPECT_TRUE(scanner->session->isRunning());
}

TEST_F(QrScannerTest, CancelCallsNothing)
{
    // Two passes. With "", the camera shows a picture holding a code; with "none", there is no
    // camera input at all.
    for (const char* camera : { "", "none" }) {
        if (*camera)
            foundation::Settings::set("CAMERA_IMAGE", camera);
        else
            foundation::Settings::set("CAMERA_IMAGE", picture({ "never read" }, "cancel.png"));
        // The code in the camera's frame is decoded only after the Cancel.
        testsupport::GlobalQueueGate decoding;
        auto scanner = present();
        // The scanner has no input exactly when the camera setting is "none".
        EXPECT_EQ(!scanner->input, std::string(camera) == "none");
        tap("取消");
        // Right after the tap, the line still runs; it stops only when the dismissal ends.
        EXPECT_TRUE(scanner->isScanning()) << "the line stops once the dismissal has finished";
        loop().advance(1.0);
        EXPECT_FALSE(scanner->isScanning());
        EXPECT_FALSE(scanner->presentingViewController());
        EXPECT_FALSE(scanner->session->isRunning());
        // The gate opens only after the dismissal. A decode that completes now must still produce
        // no call.
        decoding.open();
        scanFor(0.3);
        EXPECT_TRUE(receiver->calls.empty()) << camera;
    }
}

TEST_F(QrScannerTest, PresentedAgainTheLineStartsAtTheTop)
{
    foundation::Settings::set("CAMERA_IMAGE", "none");
    auto first = present();
    loop().advance(1.0);
    tap("取消");
    loop().advance(1.0);
    auto second = present();
    EXPECT_NE(first, second);
    // The bound allows for the 0.5 s that present() advances: 2 points per interval from y 110,
    // plus 2 points of slack.
    EXPECT_LE(second->line->frame().y(), 110 + 2 * 0.5 / RootViewController::kLineInterval + 2);
    EXPECT_FALSE(second->upOrdown);
}

TEST_F(QrScannerTest, SetupCameraStopsTheSessionItReplaces)
{
    foundation::Settings::set("CAMERA_IMAGE", picture({ "x" }, "replace.png"));
    auto scanner = present();
    auto replaced = scanner->session;
    // Calling setupCamera a second time replaces the session. The one it replaced must stop, and
    // the new one must run.
    scanner->setupCamera();
    EXPECT_FALSE(replaced->isRunning());
    EXPECT_TRUE(scanner->session->isRunning());
}

TEST_F(QrScannerTest, TheLoginScreenHandsTheLoginToThePc)
{
    const auto code = authserver::makePcDialerCode();
    // The camera shows the code the reference server accepts for a PC hand-off. The scan is then
    // started from the button on the online screen, not by present().
    foundation::Settings::set("CAMERA_IMAGE", picture({ code }, "pc.png"));
    auto screen = openAtForm();
    dialFromForm(screen);
    tap("二维码扫描");
    loop().advance(0.5);
    ASSERT_TRUE(std::dynamic_pointer_cast<RootViewController>(topController()));
    scanFor(0.3);
    loop().advance(1.0);
    EXPECT_EQ(visibleAlert(), "提示|PC正在使用您的移动流量上网，移动端现在处于下线状态!|确定");
    tapAlert("确定");
    EXPECT_TRUE(screen->view()->window()) << "the login screen is back in the window";
    // The server records a hand-off for the dialled account and has nobody left online, so the
    // phone itself went offline.
    EXPECT_EQ(authServer().pcHandOffAccounts(), std::vector<std::string> { kAccount });
    EXPECT_TRUE(authServer().onlineAccounts().empty());
    EXPECT_FALSE(screen->contentView->isHidden());
}

} // namespace
