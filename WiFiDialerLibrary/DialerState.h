#pragma once
// The protocol state that every request and every facade object shares, one
// record for the whole process. Touched from the main thread only.

#include "WiFiDialerLibrary/CredentialBlock.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dialer {

constexpr std::size_t kChallengeSize = 20;
constexpr std::size_t kMaxVendorValues = 3;
constexpr std::size_t kMaxVendorValueSize = 9;

struct DialerState {
    std::string serverAddress;      // dotted IPv4 text, the destination of every exchange
    std::string localAddressText;   // dotted IPv4 text of the phone
    IPv4Bytes localAddress {};      // the same, network byte order
    std::string paddedBlock;        // of the last phase-1 or logout request (clear text: wiped once used)
    std::array<std::uint8_t, kChallengeSize> challenge {};
    std::string requestTag;
    std::string reason;
    std::uint32_t number85 { 0 };
    std::uint32_t number27 { 0 };
    std::vector<std::string> vendorValues;

    static DialerState& shared();
    // Back to the all-zero state of program start (tests, simulated restarts).
    static void resetShared();

    void wipePaddedBlock();
};

} // namespace dialer
