/*
 * Keeps the shared probe counters as a function-local static and maps reply counts to a verdict
 * code.
 */
#include "WiFiDialerLibrary/ProbeVerdict.h"

namespace dialer {

ProbeCounters& ProbeCounters::shared()
{
    static ProbeCounters counters;
    return counters;
}

int probeVerdict(int insideReplies, int outsideReplies, const std::string& currentAddress,
                 const std::optional<std::string>& savedAddress)
{
    // One-sided or absent replies decide before any address is compared: 3 inside replies and 0
    // outside give 4.
    if (insideReplies > 0 && outsideReplies == 0)
        return 4;
    if (insideReplies == 0 && outsideReplies > 0)
        return 5;
    if (insideReplies == 0 && outsideReplies == 0)
        return 2;
    // When both sides answered, the result is 3 only when a saved address exists and equals the
    // current one; otherwise it is 1.
    return savedAddress && *savedAddress == currentAddress ? 3 : 1;
}

} // namespace dialer
