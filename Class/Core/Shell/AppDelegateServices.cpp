// The advertising and sharing clients, registered before the shell is built.
// Their keys are settings with the build's values as defaults; keys are
// never logged.

#include "Class/Core/Shell/AppDelegate.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Services/AdvertisingClient.h"
#include "Platform/Services/SharingClient.h"

namespace {

// Registers the build's key values as setting defaults. The static's initializer runs the lambda
// only on the first call, so a repeated registerServices does not register them again.
void registerKeyDefaults()
{
    static const bool registered = [] {
        using foundation::Settings;
        Settings::registerDefault("AD_APP_ID", "vm2015demoAdvertId");
        Settings::registerDefault("SHARE_APP_KEY", "vm2015shareAppKey");
        Settings::registerDefault("SINA_APP_KEY", "2015070701");
        Settings::registerDefault("SINA_APP_SECRET", "vm2015sinaSecret");
        Settings::registerDefault("SINA_REDIRECT_URI", "http://127.0.0.1:8889/apps/oauth");
        Settings::registerDefault("TENCENT_WEIBO_APP_KEY", "2015070702");
        Settings::registerDefault("TENCENT_WEIBO_APP_SECRET", "vm2015tencentSecret");
        Settings::registerDefault("PRODUCT_URL", "http://127.0.0.1:8889/apps/velmora");
        Settings::registerDefault("WECHAT_APP_ID", "wx2015070703demo");
        Settings::registerDefault("WECHAT_APP_SECRET", "vm2015wechatSecret");
        Settings::registerDefault("QQ_APP_ID", "2015070704");
        Settings::registerDefault("QQ_APP_KEY", "vm2015qqAppKey");
        return true;
    }();
    (void)registered;
}

} // namespace

// Order matters: the defaults are registered first, so every Settings::get below finds a value
// even when neither the configuration nor the environment sets one. The advertising client gets
// its channel and its store flag before it is launched with its app id.
void AppDelegate::registerServices()
{
    registerKeyDefaults();
    using foundation::Settings;

    auto& advertising = services::AdvertisingClient::shared();
    advertising.setChannelID(100, "AppStore");
    advertising.setInAppStore(true);
    advertising.launchWithAppID(Settings::get("AD_APP_ID"));

    auto& sharing = services::SharingClient::shared();
    sharing.registerApp(Settings::get("SHARE_APP_KEY"));
    // The Sina key, secret and redirect are read once and passed to both connectSinaWeibo calls,
    // which differ only by the trailing true.
    const auto sinaKey = Settings::get("SINA_APP_KEY");
    const auto sinaSecret = Settings::get("SINA_APP_SECRET");
    const auto sinaRedirect = Settings::get("SINA_REDIRECT_URI");
    sharing.connectSinaWeibo(sinaKey, sinaSecret, sinaRedirect);
    sharing.connectSinaWeibo(sinaKey, sinaSecret, sinaRedirect, true);
    // The product URL setting is passed as the third argument of the Tencent Weibo connection.
    sharing.connectTencentWeibo(Settings::get("TENCENT_WEIBO_APP_KEY"), Settings::get("TENCENT_WEIBO_APP_SECRET"),
                                Settings::get("PRODUCT_URL"), true);
    // One WeChat id serves both connect calls; only the second also passes the secret.
    const auto weChatId = Settings::get("WECHAT_APP_ID");
    sharing.connectWeChat(weChatId, true);
    sharing.connectWeChat(weChatId, Settings::get("WECHAT_APP_SECRET"), true);
    sharing.connectQZone(Settings::get("QQ_APP_ID"), Settings::get("QQ_APP_KEY"), true);
}

// The sharing client handles the URL and its answer is returned unchanged; this delegate is passed
// along with it.
bool AppDelegate::handleOpenURL(ui::Application&, const std::string& url)
{
    return services::SharingClient::shared().handleOpenURL(url, this);
}

bool AppDelegate::openURL(ui::Application&, const std::string& url, const std::string& sourceApplication,
                          const foundation::Json&)
{
    // As handleOpenURL, but the source application is forwarded too; the options Json is not
    // passed on.
    return services::SharingClient::shared().handleOpenURL(url, sourceApplication, this);
}
