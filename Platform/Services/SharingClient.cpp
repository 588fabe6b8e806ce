/*
 * Records what the app registers with the sharing client: its key, each platform connection, every
 * URL handed to it and every piece of content shared. It answers open-URL calls by matching the
 * URL's scheme against each connection's callback scheme. A share request opens a ShareSheet
 * listing the connections and turns the row that was picked into a ShareResult; a failure set with
 * failNextPick is reported on the next platform pick. Only one sheet is kept at a time, and reset
 * withdraws it without calling its completion.
 */
#include "Platform/Services/SharingClient.h"

#include "Platform/Services/ShareSheet.h"

#include "Platform/Foundation/Log.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace services {

namespace {

std::string lowercase(std::string text)
{
    // Characters pass through unsigned char because std::tolower on a negative char value is
    // undefined.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string schemeOf(const std::string& url)
{
    const auto colon = url.find(':');
    return colon == std::string::npos ? std::string() : lowercase(url.substr(0, colon));
}

// The URL scheme under which a platform's app calls back into this one.
std::string callbackScheme(const PlatformConnection& connection)
{
    // An empty key yields no scheme, and an empty scheme never matches below, so such a connection
    // handles no URLs.
    if (connection.appKey.empty())
        return {};
    switch (connection.platform) {
    case SharePlatform::SinaWeibo:
        // The key is lower-cased along with its prefix, so key "ABC" gives "wbabc". The comparison
        // in handleOpenURL is therefore case-insensitive.
        return lowercase("wb" + connection.appKey);
    case SharePlatform::WeChat:
        return lowercase(connection.appKey);
    case SharePlatform::QZone:
        return lowercase("tencent" + connection.appKey);
    case SharePlatform::TencentWeibo:
        return {};
    }
    return {};
}

} // namespace

SharingClient& SharingClient::shared()
{
    static SharingClient client;
    return client;
}

void SharingClient::registerApp(const std::string& appKey)
{
    // Only the fact of registering is logged, never the key.
    m_registered = true;
    m_appKey = appKey;
    foundation::log("sharing client registered");
}

void SharingClient::connect(PlatformConnection connection)
{
    // Connections are appended in order and duplicates are kept. The share sheet shows each
    // platform once.
    m_connections.push_back(std::move(connection));
}

void SharingClient::connectSinaWeibo(const std::string& appKey, const std::string& appSecret,
                                     const std::string& redirectUri, bool withWeiboKit)
{
    // The fields are in order: platform, key, secret, redirect URI and kit flag.
    connect({ SharePlatform::SinaWeibo, appKey, appSecret, redirectUri, withWeiboKit });
}

void SharingClient::connectTencentWeibo(const std::string& appKey, const std::string& appSecret,
                                        const std::string& redirectUri, bool withKit)
{
    connect({ SharePlatform::TencentWeibo, appKey, appSecret, redirectUri, withKit });
}

void SharingClient::connectWeChat(const std::string& appId, bool withKit)
{
    connect({ SharePlatform::WeChat, appId, {}, {}, withKit });
}

void SharingClient::connectWeChat(const std::string& appId, const std::string& appSecret, bool withKit)
{
    connect({ SharePlatform::WeChat, appId, appSecret, {}, withKit });
}

void SharingClient::connectQZone(const std::string& appId, const std::string& appKey, bool withQQKits)
{
    // The app id goes in the key slot and the app key in the secret slot, so the callback scheme
    // is built from the app id.
    connect({ SharePlatform::QZone, appId, appKey, {}, withQQKits });
}

bool SharingClient::handleOpenURL(const std::string& url, const void* /*weChatDelegate*/)
{
    // Every URL is recorded, including ones without a scheme and ones that no connection claims.
    m_handedURLs.push_back(url);
    const auto scheme = schemeOf(url);
    if (scheme.empty())
        return false;
    // Returns true when at least one connection's callback scheme equals the URL's scheme.
    return std::ranges::any_of(m_connections, [&](const PlatformConnection& c) { return callbackScheme(c) == scheme; });
}

bool SharingClient::handleOpenURL(const std::string& url, const std::string& /*sourceApplication*/,
                                  const void* weChatDelegate)
{
    // The source application plays no part in the match.
    return handleOpenURL(url, weChatDelegate);
}

const ShareError SharingClient::kDefaultFailure { -1, "share failed" };

void SharingClient::failNextPick(ShareError error)
{
    // A new failure replaces any pending one. A cancelled sheet does not use it up; only a
    // platform pick does.
    m_nextFailure = std::move(error);
}

void SharingClient::showShareActionSheet(const ShareContent& content, ShareCompletion completion)
{
    // Adapts the simpler completion by discarding the error argument.
    showShareActionSheet(content, [completion = std::move(completion)](ShareResult result, const ShareError&) {
        if (completion)
            completion(result);
    });
}

void SharingClient::showShareActionSheet(const ShareContent& content, ShareCompletionWithError completion)
{
    m_sharedContents.push_back(content);
    // An open sheet is cancelled as its cancel row would cancel it, and m_sheet is cleared first,
    // before the new sheet opens.
    if (auto open = std::exchange(m_sheet, nullptr))
        open->cancel();
    // The lambda captures this, which is fine for the shared instance because it is a
    // function-local static.
    m_sheet = ShareSheet::show(m_connections, [this, completion = std::move(completion)](
                                                  std::optional<SharePlatform> platform) {
        // With no completion, a pick does nothing and a pending failure stays in place.
        if (!completion)
            return;
        if (!platform) {
            completion(ShareResult::Cancel, {});
            return;
        }
        // exchange uses up the failure, so it affects exactly one share and later picks succeed.
        if (auto failure = std::exchange(m_nextFailure, std::nullopt)) {
            completion(ShareResult::Fail, *failure);
            return;
        }
        completion(ShareResult::Success, {});
    });
}

std::shared_ptr<ui::ActionSheet> SharingClient::visibleShareSheet() const
{
    // Returns null when no sheet was opened or the last one has already been dismissed.
    return m_sheet && m_sheet->isVisible() ? m_sheet->actionSheet() : nullptr;
}

// Matching is exact and case-sensitive: "Success" gives nullopt.
std::optional<ShareResult> SharingClient::shareResultFromText(const std::string& text)
{
    if (text == "success")
        return ShareResult::Success;
    if (text == "failure")
        return ShareResult::Fail;
    if (text == "cancel")
        return ShareResult::Cancel;
    return std::nullopt;
}

void SharingClient::reset()
{
    m_registered = false;
    m_appKey.clear();
    m_connections.clear();
    m_handedURLs.clear();
    m_sharedContents.clear();
    m_nextFailure.reset();
    // withdraw clears the sheet's callback before dismissing it, so a pending completion is never
    // called after a reset.
    if (auto open = std::exchange(m_sheet, nullptr))
        open->withdraw();
}

} // namespace services
