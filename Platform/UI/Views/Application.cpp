/*
 * Keeps the application's lifecycle state, badge, opened links and push registration, and reports
 * each change to the delegate and to the default notification center. The state moves between
 * Inactive, Active and Background through methods that return early when nothing would change.
 * Entering a state first passes through any state it requires, so delegates see each transition
 * once and in order. Links are checked against a short list of schemes before they are recorded
 * and handed to the link presenter. Push registration answers on a later run-loop turn, guarded by
 * a generation counter that reset bumps.
 */
#include "Platform/UI/Views/Application.h"

#include "Platform/UI/Views/AppExit.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/RunLoop.h"

#include <algorithm>
#include <cstdint>

namespace ui {

namespace {

std::string lowercase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isPhoneNumber(std::string_view rest)
{
    if (rest.starts_with("//"))
        rest.remove_prefix(2);
    return !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) { return (c >= '0' && c <= '9') || c == '+'; });
}

bool hasHost(std::string_view rest)
{
    if (!rest.starts_with("//"))
        return false;
    rest.remove_prefix(2);
    if (rest.empty() || rest.front() == '/')
        return false;
    // No blanks or control characters anywhere in a link we hand on.
    return std::none_of(rest.begin(), rest.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

} // namespace

Application& Application::shared()
{
    static Application application;
    return application;
}

void Application::reset()
{
    m_delegate.reset();
    m_state = ApplicationState::Inactive;
    m_badge = 0;
    m_openedURLs.clear();
    m_notificationTypes = RemoteNotificationType::None;
    m_registered = false;
    // Bumping the generation makes any registration still queued from before the reset return
    // without effect.
    ++m_generation;
    AppExit::reset();
}

bool Application::launch(const foundation::Json& options)
{
    auto delegate = m_delegate;
    bool result = true;
    if (delegate)
        result = delegate->didFinishLaunchingWithOptions(*this, options);
    // The app becomes active whatever the delegate returned; the result only goes back to the
    // caller.
    becomeActive();
    return result;
}

void Application::resignActive()
{
    if (m_state != ApplicationState::Active)
        return;
    m_state = ApplicationState::Inactive;
    if (auto delegate = m_delegate)
        delegate->applicationWillResignActive(*this);
    foundation::NotificationCenter::defaultCenter().postNotification(kWillResignActiveNotification, this);
}

void Application::becomeActive()
{
    if (m_state == ApplicationState::Active)
        return;
    // From Background the foreground step runs first, so delegates see willEnterForeground and
    // then didBecomeActive.
    if (m_state == ApplicationState::Background)
        enterForeground();
    m_state = ApplicationState::Active;
    if (auto delegate = m_delegate)
        delegate->applicationDidBecomeActive(*this);
    foundation::NotificationCenter::defaultCenter().postNotification(kDidBecomeActiveNotification, this);
}

void Application::enterBackground()
{
    if (m_state == ApplicationState::Background)
        return;
    // An active app resigns first. From Inactive, resignActive returns at once, so only the
    // background callbacks run.
    resignActive();
    m_state = ApplicationState::Background;
    if (auto delegate = m_delegate)
        delegate->applicationDidEnterBackground(*this);
    foundation::NotificationCenter::defaultCenter().postNotification(kDidEnterBackgroundNotification, this);
}

void Application::enterForeground()
{
    if (m_state != ApplicationState::Background)
        return;
    m_state = ApplicationState::Inactive;
    if (auto delegate = m_delegate)
        delegate->applicationWillEnterForeground(*this);
    foundation::NotificationCenter::defaultCenter().postNotification(kWillEnterForegroundNotification, this);
}

void Application::terminate()
{
    if (auto delegate = m_delegate)
        delegate->applicationWillTerminate(*this);
}

bool Application::isOpenableURL(const std::string& url)
{
    if (!phoneNumberOf(url).empty())
        return true;
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    const std::string scheme = lowercase(url.substr(0, colon));
    if (scheme == "http" || scheme == "https" || scheme == "itms-apps")
        return hasHost(std::string_view(url).substr(colon + 1));
    return false;
}

std::string Application::phoneNumberOf(const std::string& url)
{
    const auto colon = url.find(':');
    if (colon == std::string::npos)
        return {};
    const std::string scheme = lowercase(url.substr(0, colon));
    std::string_view rest = std::string_view(url).substr(colon + 1);
    if ((scheme != "tel" && scheme != "telprompt") || !isPhoneNumber(rest))
        return {};
    if (rest.starts_with("//"))
        rest.remove_prefix(2);
    return std::string(rest);
}

bool Application::canOpenURL(const std::string& url) const
{
    return isOpenableURL(url);
}

bool Application::openURL(const std::string& url)
{
    if (!isOpenableURL(url)) {
        foundation::log("openURL refused a link it does not open");
        return false;
    }
    m_openedURLs.push_back(url);
    // The link is recorded even when no presenter is set.
    if (auto presenter = m_linkPresenter)
        presenter(url);
    return true;
}

bool Application::deliverOpenURL(const std::string& url, const std::string& sourceApplication,
                                 const foundation::Json& annotation)
{
    auto delegate = m_delegate;
    if (!delegate)
        return false;
    // The short handler runs only when the source application and the annotation are both absent.
    if (sourceApplication.empty() && annotation.is_null())
        return delegate->handleOpenURL(*this, url);
    return delegate->openURL(*this, url, sourceApplication, annotation);
}

void Application::registerForRemoteNotificationTypes(unsigned types)
{
    m_notificationTypes = types;
    registerForRemoteNotifications();
}

std::string Application::deviceTokenForDataDir(const std::string& dataDir)
{
    // Four FNV-1a passes with different seeds: stable for a data directory,
    // different between directories; the stand-in has no secret to protect.
    std::string token;
    // Four rounds of eight bytes each give a 32-byte token, with each hash written low byte first.
    for (std::uint64_t round = 0; round < 4; ++round) {
        std::uint64_t hash = 1469598103934665603ull ^ (round * 0x9E3779B97F4A7C15ull);
        for (unsigned char c : foundation::Paths::appName() + "-push:" + dataDir) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
        for (int i = 0; i < 8; ++i)
            token.push_back(static_cast<char>((hash >> (8 * i)) & 0xff));
    }
    return token;
}

void Application::registerForRemoteNotifications()
{
    // The token is computed now but delivered on a later turn, and only if no reset happened in
    // between; m_registered is set at that point too.
    const auto generation = m_generation;
    const std::string token = deviceTokenForDataDir(foundation::Paths::dataDir().string());
    foundation::RunLoop::main().post([this, generation, token] {
        if (generation != m_generation)
            return;
        m_registered = true;
        if (auto delegate = m_delegate)
            delegate->didRegisterForRemoteNotificationsWithDeviceToken(*this, token);
    });
}

void Application::deliverRemoteNotification(const foundation::Json& userInfo)
{
    if (auto delegate = m_delegate)
        delegate->didReceiveRemoteNotification(*this, userInfo);
}

std::string dataDescription(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out = "<";
    // Produces lowercase hex with a space after every four bytes, so the five bytes 01 02 03 04 05
    // print as <01020304 05>.
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0 && i % 4 == 0)
            out.push_back(' ');
        const auto b = static_cast<unsigned char>(bytes[i]);
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    out.push_back('>');
    return out;
}

} // namespace ui
