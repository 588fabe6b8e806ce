// The partner host's share counter: GET index.php?a=addshare with mobile,
// studentid, timestamp and sign = MD5(mobile + studentid + timestamp + PARTNER_KEY).

#include "RefServer/ActionRegistry.h"
#include "RefServer/Actions/StudentData.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Security/Digest.h"

namespace refserver {
namespace {

// Compares two strings by ORing the XOR of every byte pair, so once the sizes match the loop
// always walks the whole length; for "ab" and "ac" diff ends as 1 and the result is false.
bool sameText(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

ActionReply addShare(const ActionContext& context)
{
    const auto& request = context.request;
    const auto mobile = request.queryValue("mobile");
    const auto studentId = request.queryValue("studentid");
    const auto expected = security::md5Hex(mobile + studentId + request.queryValue("timestamp")
                                           + foundation::Settings::get("PARTNER_KEY"));
    // An empty timestamp is refused even when sign matches the digest built from the other values.
    if (request.queryValue("timestamp").empty() || !sameText(request.queryValue("sign"), expected)) {
        auto reply = ActionReply::result(-1, { { "errormsg", "sign error" } });
        reply.status = 403;
        return reply;
    }
    // The account tables are set up on first use before the insert and the count use them.
    accounts::ensureTables(context.data);
    context.data.record("partner_share", "INSERT INTO partner_share (mobile, studentid) VALUES (?, ?)", { mobile, studentId });
    const auto rows = context.data.query("SELECT COUNT(*) AS shares FROM partner_share");
    // The count covers every row of partner_share, not just this mobile or student, so after the
    // very first share it is "1".
    return ActionReply::result(0, { { "shares", rows.empty() ? "0" : store::textOf(rows.front(), "shares") } });
}

const ActionRegistration registration({ partnerActionPath("index.php", "addshare"), {}, addShare, false });

} // namespace
} // namespace refserver
