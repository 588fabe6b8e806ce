#pragma once
// Stand-in for the social sharing client. It records the app's registration
// and the platforms connected to it (in order), answers the open-URL
// hand-off for the schemes those platforms claim, and shows a share sheet
// (ShareSheet.h) whose rows a person picks: a platform is a success, "取消"
// a cancel. Nothing goes to a network: the stand-in shares nothing, it
// only answers as the platform would.
// App keys and secrets are kept for comparison only and never logged.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class ActionSheet;
}

namespace services {

class ShareSheet;

enum class SharePlatform { SinaWeibo, TencentWeibo, WeChat, QZone };

struct PlatformConnection {
    SharePlatform platform { SharePlatform::SinaWeibo };
    std::string appKey;       // the app key, or the app id for WeChat and QQ
    std::string appSecret;    // empty when the platform was connected without one
    std::string redirectUri;  // empty where the platform takes none
    bool withKit { false };   // connected together with the platform's own kit
};

enum class ShareResult { Success, Fail, Cancel };

// What a failed share reports: the client's error code and its description.
struct ShareError {
    long code { 0 };
    std::string description;
};

// How the platforms present the content: the client's own choice, or a news
// item (a link with title, text and picture).
enum class ShareContentKind { Default, NewsItem };

struct ShareContent {
    ShareContentKind kind { ShareContentKind::Default };
    std::string content;
    std::string defaultContent;
    std::string image; // a picture address or bundle name
    std::string title;
    std::string url;
    std::string description;
};

using ShareCompletion = std::function<void(ShareResult result)>;
// The error is the failure's; for the other results it is empty.
using ShareCompletionWithError = std::function<void(ShareResult result, const ShareError& error)>;

class SharingClient {
public:
    static SharingClient& shared();

    void registerApp(const std::string& appKey);
    void connectSinaWeibo(const std::string& appKey, const std::string& appSecret, const std::string& redirectUri,
                          bool withWeiboKit = false);
    void connectTencentWeibo(const std::string& appKey, const std::string& appSecret, const std::string& redirectUri,
                             bool withKit);
    void connectWeChat(const std::string& appId, bool withKit);
    void connectWeChat(const std::string& appId, const std::string& appSecret, bool withKit);
    void connectQZone(const std::string& appId, const std::string& appKey, bool withQQKits);

    bool isRegistered() const { return m_registered; }
    const std::string& registeredAppKey() const { return m_appKey; }
    const std::vector<PlatformConnection>& connections() const { return m_connections; }

    // The hand-off of a URL another app opened this one with. True when a
    // connected platform claims the URL's scheme ("wb<key>", "wx<id>",
    // "tencent<id>"); every URL handed over is kept, whatever the answer.
    bool handleOpenURL(const std::string& url, const void* weChatDelegate = nullptr);
    bool handleOpenURL(const std::string& url, const std::string& sourceApplication, const void* weChatDelegate = nullptr);
    const std::vector<std::string>& handedURLs() const { return m_handedURLs; }

    // The share sheet, over the window at once. The completion runs when the
    // person picks: Success for a platform's row, Cancel for "取消", Fail
    // when a failure was arranged (failNextPick). A sheet still open when
    // the next one is asked for answers its caller with Cancel.
    void showShareActionSheet(const ShareContent& content, ShareCompletion completion);
    void showShareActionSheet(const ShareContent& content, ShareCompletionWithError completion);
    // The share sheet on screen, or nullptr.
    std::shared_ptr<ui::ActionSheet> visibleShareSheet() const;
    // The next platform picked reports this failure instead of a success, as
    // a platform that refuses the share does (a test's or the driver's say).
    void failNextPick(ShareError error = kDefaultFailure);
    static const ShareError kDefaultFailure;
    const std::vector<ShareContent>& sharedContents() const { return m_sharedContents; }

    static std::optional<ShareResult> shareResultFromText(const std::string& text);

    // Back to a fresh state; a sheet still open goes away and never completes.
    void reset();

private:
    void connect(PlatformConnection connection);

    bool m_registered { false };
    std::string m_appKey;
    std::vector<PlatformConnection> m_connections;
    std::vector<std::string> m_handedURLs;
    std::vector<ShareContent> m_sharedContents;
    std::optional<ShareError> m_nextFailure;
    std::shared_ptr<ShareSheet> m_sheet;
};

} // namespace services
