#pragma once
// The application object: its delegate, activation state, icon badge, URL
// opening and the remote-notification registration stand-in.

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Application;

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunchingWithOptions(Application& /*application*/, const foundation::Json& /*options*/)
    {
        return true;
    }
    virtual void applicationWillResignActive(Application& /*application*/) {}
    virtual void applicationDidBecomeActive(Application& /*application*/) {}
    virtual void applicationDidEnterBackground(Application& /*application*/) {}
    virtual void applicationWillEnterForeground(Application& /*application*/) {}
    virtual void applicationWillTerminate(Application& /*application*/) {}
    // deviceToken: the raw token bytes.
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(Application& /*application*/,
                                                                  const std::string& /*deviceToken*/) {}
    virtual void didFailToRegisterForRemoteNotificationsWithError(Application& /*application*/,
                                                                  const std::string& /*error*/) {}
    virtual void didReceiveRemoteNotification(Application& /*application*/, const foundation::Json& /*userInfo*/) {}
    // A URL another app opens this one with.
    virtual bool handleOpenURL(Application& /*application*/, const std::string& /*url*/) { return false; }
    virtual bool openURL(Application& application, const std::string& url, const std::string& /*sourceApplication*/,
                         const foundation::Json& /*annotation*/)
    {
        return handleOpenURL(application, url);
    }
};

// Kinds of remote notification the app asks for.
struct RemoteNotificationType {
    enum : unsigned { None = 0, Badge = 1u << 0, Sound = 1u << 1, Alert = 1u << 2 };
};

enum class ApplicationState { Active, Inactive, Background };

class Application {
public:
    static Application& shared();

    // The application owns its delegate.
    std::shared_ptr<ApplicationDelegate> delegate() const { return m_delegate; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { m_delegate = std::move(delegate); }

    // Starts the app: the delegate's launch callback, then activation.
    bool launch(const foundation::Json& options = {});
    ApplicationState applicationState() const { return m_state; }
    // The driver's background and foreground commands.
    void resignActive();
    void becomeActive();
    void enterBackground();
    void enterForeground();
    void terminate();

    int applicationIconBadgeNumber() const { return m_badge; }
    void setApplicationIconBadgeNumber(int number) { m_badge = number < 0 ? 0 : number; }

    // Only http, https and itms-apps links and "tel"/"telprompt" numbers made of
    // digits and "+" are opened; anything else is refused. Opened URLs are
    // recorded, and shown by the link presenter when there is one.
    bool openURL(const std::string& url);
    // Shows a link being opened as the phone's system would before it leaves
    // the app. The desktop window installs one (desktop::LinkSheets); without
    // one (headless runs, tests) links are only recorded. Kept over reset().
    using LinkPresenter = std::function<void(const std::string& url)>;
    void setLinkPresenter(LinkPresenter presenter) { m_linkPresenter = std::move(presenter); }
    bool canOpenURL(const std::string& url) const;
    static bool isOpenableURL(const std::string& url);
    // The number an openable "tel:" or "telprompt:" link calls; "" for any other link.
    static std::string phoneNumberOf(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return m_openedURLs; }
    // Hands a URL to the delegate as another app opening this one would.
    bool deliverOpenURL(const std::string& url, const std::string& sourceApplication = {},
                        const foundation::Json& annotation = {});

    void registerUserNotificationSettings(unsigned types) { m_notificationTypes = types; }
    void registerForRemoteNotificationTypes(unsigned types);
    // The delegate receives a stable 32-byte token, derived from the data
    // directory, on the next run-loop turn.
    void registerForRemoteNotifications();
    unsigned registeredNotificationTypes() const { return m_notificationTypes; }
    bool isRegisteredForRemoteNotifications() const { return m_registered; }
    static std::string deviceTokenForDataDir(const std::string& dataDir);
    void deliverRemoteNotification(const foundation::Json& userInfo);

    // Back to a fresh state (tests and the driver start from here).
    void reset();

    static constexpr const char* kWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
    static constexpr const char* kDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
    static constexpr const char* kDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
    static constexpr const char* kWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";

private:
    Application() = default;

    std::shared_ptr<ApplicationDelegate> m_delegate;
    ApplicationState m_state { ApplicationState::Inactive };
    int m_badge { 0 };
    std::vector<std::string> m_openedURLs;
    LinkPresenter m_linkPresenter;
    unsigned m_notificationTypes { RemoteNotificationType::None };
    bool m_registered { false };
    unsigned long long m_generation { 0 };
};

// The text form of bytes as the platform prints data: "<" + groups of 8 hex
// digits separated by blanks + ">".
std::string dataDescription(const std::string& bytes);

} // namespace ui
