#pragma once
// The screen behind the home tile "上WIFI": finds out which network the phone
// is on, dials it onto the campus WiFi with the student's WiFi account, shows
// the online panel while it is logged in, logs out, hands the login over to a
// PC by its dialer's QR code, and offers the WiFi-time query and the notes.
//
// It talks to the network only through the dialer facade, the usage beacons
// and the WiFi-time query. The facade's probes are read 2.0 seconds after each
// start; the answer (the probe verdict) decides what the screen does.

#include "Class/Core/Shell/SuperViewController.h"
#include "Class/Wifi/PassValueDelegate.h"

#include "WiFiDialerLibrary/OpenInterface.h"

#include "Platform/Foundation/Timer.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controls/ProgressHUD.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Text/TextField.h"

#include <memory>
#include <optional>
#include <string>

struct ApiReply;

class WifiViewController : public SuperViewController,
                           public ui::TextFieldDelegate,
                           public ui::AlertViewDelegate,
                           public PassValueDelegate {
public:
    SCREEN_CLASS(WifiViewController)

    static constexpr const char* kLoginClickCode = "1010101";
    static constexpr double kVerdictDelay = 2.0;
    static constexpr double kCheckInterval = 5.0;
    static constexpr double kPictureCycle = 3.0;
    static constexpr double kKeyboardRaise = 120;

    // Verdict texts: after opening, after the login button.
    static constexpr const char* kOtherNetworkText = "WiFi已连接到其他网络";
    static constexpr const char* kNotDialledText = "WiFi已连接,未拨号";
    static constexpr const char* kAbnormalText = "网络连接异常";
    static constexpr const char* kOnlineElsewhereText = "已经通过其他wifi连接上互联网";
    static constexpr const char* kConnectTimeoutText = "连接超时,请连接Korvelwifi后重试";
    static constexpr const char* kNoWiFiText = "WiFi未连接";
    static constexpr const char* kWaitText = "请稍后...";
    static constexpr const char* kDisconnectingText = "正在断开连接...";
    static constexpr const char* kOnlineText = "拨号成功,此时如果使用二维码扫描,PC将使用移动终端账号上网,移动终端将会下线";
    static constexpr const char* kInvalidCodeText = "二维码不合法,请使用拨号器上的二维码!";
    static constexpr const char* kPcInUseText = "PC正在使用您的移动流量上网，移动端现在处于下线状态!";
    static constexpr const char* kPcSilentText = "服务器超时";

    // Outlets of the layout "WifiViewController".
    ui::ImageViewPtr topImage;
    std::shared_ptr<ui::ScrollView> scroll;
    ui::ViewPtr contentView;
    std::shared_ptr<ui::TextField> userName;
    std::shared_ptr<ui::TextField> password;
    ui::ButtonPtr rememberMe;
    ui::ButtonPtr network;
    ui::ButtonPtr btnQrCode;
    ui::ButtonPtr NoticeButton;

    void loadView() override;
    void viewDidAppear(bool animated) override;

    // Actions.
    void go();
    void rememberPwd(ui::Button& sender);
    void NotiCeMessage();
    void setupCamera();
    void disconnectWifi();
    void getWIFITime();
    void returnQrCodeString(const std::optional<std::string>& text) override;
    void continueQrCodeConnectNetwork(const std::optional<std::string>& text);
    void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;
    bool textFieldShouldBeginEditing(ui::TextField& textField) override;
    bool textFieldShouldEndEditing(ui::TextField& textField) override;

    // Steps.
    void connectionWiFi();
    void pingResult1();
    void loginPingResult();
    void loginOfServer();
    std::string validateForm() const;
    void settingTimerUI();
    void cycleCheck();
    void notConnectWiFi();
    void getdata1();
    void getdata();
    void dismissKeyboard();

    // What tests read.
    OpenInterface* facade() const { return inter.get(); }
    const ui::ViewPtr& panel() const { return timerContentView; }
    const ui::LabelPtr& messageLabel() const { return lasttime; }
    const ui::ButtonPtr& queryButton() const { return moreButton; }
    const ui::ImageViewPtr& wifiPicture() const { return _play; }
    const ui::ProgressHUDPtr& hud() const { return progressHUD; }
    bool isChecking() const { return _timer.isValid(); }
    bool lostWiFiShown() const { return checkIsDisconnect; }

protected:
    void screenDidLoad() override;

private:
    // What the probe verdict does after opening and after the login button: the
    // two differ in the texts of verdicts 1 and 5 and in the step of verdict 4
    // (reachable but not online); verdicts 2 and 3 read the same.
    struct VerdictSteps {
        const char* otherNetwork;
        const char* unanswered;
        void (WifiViewController::*notOnline)();
    };
    void actOnVerdict(const VerdictSteps& steps);
    void showFormAlone();

    void setupNavBar();
    void baseSetting();
    void ensureFacade();
    void showVerdictAlert(const char* message);
    void showOnlinePanel();
    void layOutPanel();
    void showForm(bool animated);
    void removePanel();
    void stopChecking();
    void startChecking();
    void dial();
    void showHUD(const std::string& text);
    void hideHUD();
    void queryDidReply(const ApiReply& reply);

    std::unique_ptr<OpenInterface> inter;
    foundation::TimerToken _timer;
    ui::ImageViewPtr _play;
    bool checkIsDisconnect { false };
    ui::ButtonPtr moreButton;
    ui::ViewPtr timerContentView;
    ui::LabelPtr lasttime;
    ui::ProgressHUDPtr progressHUD;
    ui::ProgressHUDPtr progressHUD1;

    ui::ButtonPtr m_disconnectButton;
    ui::ButtonPtr m_panelQrButton;
    // This screen's own dial succeeded and no logout or reset came since: the
    // phone is logged in whatever the counters say right after a restart.
    bool m_ownDialOnline { false };
};
