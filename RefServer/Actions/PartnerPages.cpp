// Web pages that the app opens signed: the server's own partner pages and
// activity pages, the partner host's pages and activity post, and the music
// partner's page. A signed page checks the signature in its query and shows
// who is signed in, or answers 403.

#include "RefServer/ActionRegistry.h"
#include "RefServer/HtmlPage.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Security/Base64.h"
#include "Platform/Security/Digest.h"

namespace refserver {
namespace {

// This is the same full-length XOR comparison as the share counter's: unequal sizes return false
// at once, and equal sizes walk every byte.
bool sameText(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// Signature failures keep the page's own title and answer with status 403.
ActionReply refused(const std::string& title)
{
    return htmlPage(title, "签名错误", 403);
}

// mobile, studentid, timestamp and sign = MD5(mobile + studentid + timestamp + PARTNER_KEY).
bool partnerSigned(const std::string& mobile, const std::string& studentId, const std::string& timestamp,
                   const std::string& sign)
{
    // A missing timestamp fails even if the other values would hash to sign.
    if (timestamp.empty())
        return false;
    return sameText(sign, security::md5Hex(mobile + studentId + timestamp + foundation::Settings::get("PARTNER_KEY")));
}

// Values come from the query string, and on success the page names the signed-in mobile and
// student id.
ActionReply signedPage(const ActionContext& context, const std::string& title)
{
    const auto& request = context.request;
    const auto mobile = request.queryValue("mobile");
    const auto studentId = request.queryValue("studentid");
    if (!partnerSigned(mobile, studentId, request.queryValue("timestamp"), request.queryValue("sign")))
        return refused(title);
    return htmlPage(title, "已登录: " + mobile + " (" + studentId + ")");
}

// Wraps signedPage in a handler that captures the title; the trailing htmlPage with status 400
// carries kNotTextMessage under the same title.
Action signedPageAction(std::string path, std::string title)
{
    return { std::move(path), {}, [title](const ActionContext& context) { return signedPage(context, title); }, false,
             false, htmlPage(title, kNotTextMessage, 400) };
}

// Unlike signedPageAction, the handler ignores the request and always shows the fixed text.
Action openPageAction(std::string path, std::string title, std::string text)
{
    return { std::move(path), {}, [title, text](const ActionContext&) { return htmlPage(title, text); }, false, false,
             htmlPage(title, kNotTextMessage, 400) };
}

// The partner's activity post: the partner signature in form fields.
ActionReply game(const ActionContext& context)
{
    // Same signature rule as the pages, but mobile, studentid, timestamp and sign are read as form
    // fields rather than from the query.
    const auto& request = context.request;
    if (!partnerSigned(request.field("mobile"), request.field("studentid"), request.field("timestamp"), request.field("sign"))) {
        auto reply = ActionReply::result(-1, { { "errormsg", "sign error" } });
        reply.status = 403;
        return reply;
    }
    // A signed post gets only a result code of 0 and no data.
    return ActionReply::result(0);
}

// The music page: ZDToken = Base64(HMAC-SHA1(mobile1 + "&" + device1, MUSIC_KEY)).
ActionReply music(const ActionContext& context)
{
    const auto& request = context.request;
    const auto mobile = request.queryValue("mobile1");
    const auto device = request.queryValue("device1");
    const auto expected
        = security::base64Encode(security::hmacSha1(foundation::Settings::get("MUSIC_KEY"), mobile + "&" + device));
    // Both mobile1 and device1 must be non-empty; for mobile1 "a" and device1 "b" the signed text
    // is "a&b".
    if (mobile.empty() || device.empty() || !sameText(request.queryValue("ZDToken"), expected))
        return refused("汇音乐");
    return htmlPage("汇音乐", "已登录: " + mobile);
}

// Each entry registers during static initialization: five signature-checked pages, three open
// pages, the form-post game action and the music page with its own 400 page.
const ActionRegistration registrations[] = {
    ActionRegistration(signedPageAction("apps/minit/", "迷你厅")),
    ActionRegistration(signedPageAction("apps/yxs/", "迎新生")),
    ActionRegistration(signedPageAction("apps/huodong/signed", "活动详情")),
    ActionRegistration(openPageAction("apps/huodong/open", "活动详情", "欢迎参加")),
    ActionRegistration(signedPageAction(partnerActionPath("", ""), "买零食")),
    ActionRegistration(signedPageAction(partnerActionPath("t/minit", ""), "迷你厅")),
    ActionRegistration(openPageAction(partnerActionPath("t/youhui", ""), "抢优惠", "今日优惠")),
    ActionRegistration(openPageAction(partnerActionPath("news/", ""), "扒新闻", "今日新闻")),
    ActionRegistration({ partnerActionPath("index.php", "game"), {}, game, false }),
    ActionRegistration({ partnerActionPath("service/wap/token/music/index", ""), {}, music, false, false,
                         htmlPage("汇音乐", kNotTextMessage, 400) }),
};

} // namespace
} // namespace refserver
