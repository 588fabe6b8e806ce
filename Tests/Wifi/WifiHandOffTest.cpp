// The online panel laid out more than once, the keyboard's move of the
// screen, and the QR-code hand-off of the login to a PC.

#include "Tests/Wifi/WifiTest.h"

#include "RefServer/Dialer/CredentialCheck.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/UI/Controllers/AlertView.h"

namespace {

using WifiHandOffTest = wifitest::WifiTest;

// Counts only the parent's direct subviews whose dynamic type is V or derives from it. Nested
// subviews are not visited.
template<class V>
std::size_t countOf(const ui::View& parent)
{
    std::size_t count = 0;
    for (const auto& child : parent.subviews())
        if (dynamic_cast<const V*>(child.get()))
            ++count;
    return count;
}

TEST_F(WifiHandOffTest, ThePanelLaidOutTwiceHoldsOneOfEach)
{
    auto screen = openOnline();
    // Lays the online panel out a second time. The counts below prove the second layout adds no
    // duplicate buttons or label.
    screen->settingTimerUI();
    advancePastAnimations();
    const auto& panel = *screen->panel();
    EXPECT_EQ(countOf<ui::Button>(panel), 2u);
    EXPECT_EQ(countOf<ui::Label>(panel), 1u);
    const double h = panel.bounds().height();
    // The panel starts 70 points above the bottom of the top image and reaches the bottom of the
    // screen's view.
    EXPECT_EQ(panel.frame().y(), screen->topImage->frame().height() - 70);
    EXPECT_EQ(panel.frame().maxY(), screen->view()->bounds().height());
    for (const auto& child : panel.subviews()) {
        if (auto* button = dynamic_cast<ui::Button*>(child.get())) {
            // The button titled 断开链接 sits at half the panel's height, and the other button 50
            // points below it. Both are 280 wide and inset 20.
            const double y = button->currentTitle() == "断开链接" ? h / 2 : h / 2 + 50;
            EXPECT_EQ(button->frame(), (ui::Rect { 20, y, 280, 40 })) << button->currentTitle();
        }
    }
    // The label is inset 50 on each side, so its width is the view's width minus 100. Its top is
    // 115 above the panel's middle.
    EXPECT_EQ(screen->messageLabel()->frame(), (ui::Rect { 50, h / 2 - 115, screen->view()->bounds().width() - 100, 125 }));
}

TEST_F(WifiHandOffTest, TheKeyboardMovesTheScreenAndBack)
{
    auto screen = openAtForm();
    const auto origin = screen->view()->frame().origin;
    tap("账号");
    // 0.31 s lets the move animation finish. Moving focus to the second field keeps the same raise
    // rather than adding another.
    loop().advance(0.31);
    EXPECT_EQ(screen->view()->frame().y(), origin.y - WifiViewController::kKeyboardRaise);
    tap("密码");
    loop().advance(0.31);
    EXPECT_EQ(screen->view()->frame().y(), origin.y - WifiViewController::kKeyboardRaise);
    // What a tap anywhere on the screen's view sends.
    screen->dismissKeyboard();
    loop().advance(0.31);
    EXPECT_EQ(screen->view()->frame().origin, origin);
    EXPECT_FALSE(screen->userName->isFirstResponder());
    EXPECT_FALSE(screen->password->isFirstResponder());
}

class WifiPcHandOffTest : public wifitest::WifiTest {
protected:
    // Dials from the form, so each test starts online under kAccount, with the form's fields still
    // filled.
    std::shared_ptr<WifiViewController> online()
    {
        auto screen = openAtForm();
        dialFromForm(screen);
        EXPECT_EQ(authServer().onlineAccounts(), std::vector<std::string> { kAccount });
        return screen;
    }

    std::size_t pcRequests() const
    {
        std::size_t count = 0;
        // Counts the server's recorded requests with code 21. The const_cast is there because
        // authServer() cannot be called through a const this.
        for (const auto& record : const_cast<WifiPcHandOffTest*>(this)->authServer().records())
            if (record.request && record.request->code == 21)
                ++count;
        return count;
    }
};

TEST_F(WifiPcHandOffTest, InvalidCodesSendNothing)
{
    auto screen = online();
    // Three codes: none at all, a string of hex-like characters, and a web address. Each must
    // bring up the same alert, and none may send a request.
    for (const auto& text : { std::optional<std::string>(), std::optional<std::string>("0123456789ABCDEF01"),
                              std::optional<std::string>("https://example.com") }) {
        screen->returnQrCodeString(text);
        EXPECT_EQ(visibleAlert(), "提示|二维码不合法,请使用拨号器上的二维码!|确定") << text.value_or("nil");
        // Clearing the alerts lets each pass check only the alert it raised itself.
        ui::AlertView::removeAll();
    }
    EXPECT_EQ(pcRequests(), 0u);
    EXPECT_FALSE(screen->panel()->isHidden());
}

TEST_F(WifiPcHandOffTest, AnEmptyFieldIsNamedOnThisPath)
{
    auto screen = online();
    screen->password->setText("");
    screen->returnQrCodeString(authserver::makePcDialerCode());
    EXPECT_EQ(visibleAlert(), "提示|请输入正确的密码|确定");
    // Both fields are now empty, and the alert names the account. So the account is checked before
    // the password, and neither case reaches the server.
    screen->userName->setText("");
    ui::AlertView::removeAll();
    screen->returnQrCodeString(authserver::makePcDialerCode());
    EXPECT_EQ(visibleAlert(), "提示|请输入正确的账号|确定");
    EXPECT_EQ(pcRequests(), 0u);
}

TEST_F(WifiPcHandOffTest, AnAnsweredHandOffLogsThePhoneOut)
{
    auto screen = online();
    foundation::LogCapture log;
    const auto code = authserver::makePcDialerCode();
    screen->returnQrCodeString(code);
    EXPECT_EQ(visibleAlert(), "提示|PC正在使用您的移动流量上网，移动端现在处于下线状态!|确定");
    EXPECT_EQ(authServer().pcHandOffAccounts(), std::vector<std::string> { kAccount });
    EXPECT_TRUE(authServer().onlineAccounts().empty()) << "the phone logged out";
    EXPECT_FALSE(screen->contentView->isHidden());
    EXPECT_FALSE(screen->isChecking());
    // No captured log line may hold the whole code, yet some line holds its first four characters.
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find(code), std::string::npos) << line;
    EXPECT_TRUE(log.contains(code.substr(0, 4)));
}

TEST_F(WifiPcHandOffTest, ASilentPcKeepsThePhoneOnline)
{
    auto screen = online();
    // The server stays silent, and the 0.5 s timeout makes the timeout alert come quickly. The
    // phone stays online, sends no logout and keeps checking.
    authServer().pushAction(authserver::Action::Kind::Silent);
    foundation::Settings::set("DIALER_TIMEOUT", "0.5");
    screen->returnQrCodeString(authserver::makePcDialerCode());
    EXPECT_EQ(visibleAlert(), "提示|服务器超时|确定");
    EXPECT_EQ(authServer().onlineAccounts(), std::vector<std::string> { kAccount });
    EXPECT_EQ(logoutRequests(), 0u);
    EXPECT_FALSE(screen->panel()->isHidden());
    EXPECT_TRUE(screen->isChecking());
}

} // namespace
