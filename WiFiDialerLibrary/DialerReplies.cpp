/*
 * Turns each answer into an outcome and copies what it carries into DialerState. Phase 1 stores
 * the challenge, a phase-2 accept stores the numbers and vendor values, and a refusal stores the
 * reason text.
 */
#include "WiFiDialerLibrary/DialerReplies.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace dialer {
namespace {

std::string reasonOf(const AttributeCursor& attribute)
{
    // A reason attribute that fails the cursor's checks gives an empty string.
    const auto value = attribute.value();
    return value ? reasonText(*value) : std::string();
}

} // namespace

Phase1Outcome readPhase1Answer(const DialerPacket& answer, DialerState& state)
{
    const auto challenge = answer.find(kAttrChallengeOrReason);
    // Only code 3 carrying attribute 18 counts as a challenge; any other answer, an accept
    // included, is NoChallenge.
    if (answer.code() != kCodeChallengeOrReject || !challenge)
        return Phase1Outcome::NoChallenge;
    // A short challenge fills only the front; the rest keeps what it held.
    const auto value = challenge.value().value_or(std::string_view());
    // At most kChallengeSize bytes are copied, so a longer value is cut.
    std::memcpy(state.challenge.data(), value.data(), std::min(value.size(), kChallengeSize));
    return Phase1Outcome::ChallengeReceived;
}

Phase2Outcome readPhase2Answer(const DialerPacket& answer, DialerState& state)
{
    if (answer.code() == kCodeAccept) {
        // Vendor values are cleared so they hold only this answer's. number85 and number27 keep
        // their old values when the answer lacks them.
        state.vendorValues.clear();
        for (auto attribute = answer.firstAttribute(); attribute; attribute = attribute.next()) {
            switch (attribute.type()) {
            case kAttrNumber85:
                if (auto n = attribute.number32())
                    state.number85 = *n;
                break;
            case kAttrNumber27:
                if (auto n = attribute.number32())
                    state.number27 = *n;
                break;
            case kAttrVendor:
                // Values beyond kMaxVendorValues are dropped, and each kept value is cut to
                // kMaxVendorValueSize bytes.
                if (auto data = attribute.vendorData(); data && state.vendorValues.size() < kMaxVendorValues)
                    state.vendorValues.emplace_back(data->substr(0, kMaxVendorValueSize));
                break;
            default:
                break;
            }
        }
        return Phase2Outcome::LoggedIn;
    }
    // Any code other than 2 is a refusal, whether or not a reason attribute comes with it.
    const auto reason = answer.find(kAttrChallengeOrReason);
    if (!reason)
        return Phase2Outcome::RefusedWithoutReason;
    state.reason = reasonOf(reason);
    std::printf("fail message is %s\n", state.reason.c_str());
    std::fflush(stdout);
    return Phase2Outcome::RefusedWithReason;
}

LogoutOutcome readLogoutAnswer(const DialerPacket& answer, DialerState& state)
{
    // Any code other than 3 counts as a completed logout.
    if (answer.code() != kCodeChallengeOrReject)
        return LogoutOutcome::LoggedOut;
    // Code 3 refuses the logout, with or without a reason.
    const auto reason = answer.find(kAttrChallengeOrReason);
    if (!reason)
        return LogoutOutcome::RefusedWithoutReason;
    state.reason = reasonOf(reason);
    return LogoutOutcome::RefusedWithReason;
}

PcLoginOutcome readPcLoginAnswer(const DialerPacket& answer)
{
    if (answer.code() == kCodePcLogin && answer.find(kAttrChallengeOrReason))
        return PcLoginOutcome::Answered;
    return PcLoginOutcome::NotAnsweredAsExpected;
}

} // namespace dialer
