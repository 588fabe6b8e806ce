#pragma once
// What each request makes of its answer. Answers are hostile input: these
// read them through the attribute cursor only and never look past the bytes
// that arrived.

#include "WiFiDialerLibrary/DialerPacket.h"
#include "WiFiDialerLibrary/DialerRequests.h"
#include "WiFiDialerLibrary/DialerState.h"

namespace dialer {

Phase1Outcome readPhase1Answer(const DialerPacket& answer, DialerState& state);
Phase2Outcome readPhase2Answer(const DialerPacket& answer, DialerState& state);
LogoutOutcome readLogoutAnswer(const DialerPacket& answer, DialerState& state);
PcLoginOutcome readPcLoginAnswer(const DialerPacket& answer);

} // namespace dialer
