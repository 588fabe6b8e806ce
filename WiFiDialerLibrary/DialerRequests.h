#pragma once
// The four requests of the dialer and the outcomes they give the facade.
// Each runs one blocking exchange on the caller's (main) thread.

#include "WiFiDialerLibrary/PcDialerCode.h"

#include <string>
#include <string_view>

namespace dialer {

enum class Phase1Outcome { NoAnswer, ChallengeReceived, NoChallenge };
enum class Phase2Outcome { NoAnswer, LoggedIn, RefusedWithReason, RefusedWithoutReason };
enum class LogoutOutcome { NoAnswer, LoggedOut, RefusedWithReason, RefusedWithoutReason };
enum class PcLoginOutcome { NoAnswer, Answered, NotAnsweredAsExpected };

// Account name = device header + WiFi account. The local address comes from the dialer state.
Phase1Outcome phase1Request(std::string_view accountName, std::string_view password);
// Re-encrypts the phase-1 block under the challenge; only right after ChallengeReceived.
Phase2Outcome phase2Request();
LogoutOutcome logoutRequest(std::string_view accountName, std::string_view password,
                            const std::string& localAddressText, std::string_view keyBytes);
PcLoginOutcome pcLoginRequest(std::string_view account, std::string_view password, const PcCode& code);

// Texts of the phase-2 request's attribute 31.
std::string versionText();
std::string osText();
std::string modelText();
std::string screenText();

// A server's reason as UTF-8 text; broken sequences become U+FFFD.
std::string reasonText(std::string_view bytes);

} // namespace dialer
