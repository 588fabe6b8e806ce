#pragma once
// The probe counters every facade object shares, and the verdict drawn from
// them: 1 online otherwise, 2 nothing answers, 3 logged in by the last dial,
// 4 campus WiFi not logged in, 5 only the public sites answer.

#include <optional>
#include <string>

namespace dialer {

struct ProbeCounters {
    int insideReplies { 0 };
    int outsideReplies { 0 };
    int sendFailures { 0 };

    static ProbeCounters& shared();
    void reset() { *this = ProbeCounters(); }
};

// currentAddress: the WiFi interface's address ("error" when none); savedAddress:
// "ipaddress" of radiusdial.conf, when there is one.
int probeVerdict(int insideReplies, int outsideReplies, const std::string& currentAddress,
                 const std::optional<std::string>& savedAddress);

} // namespace dialer
