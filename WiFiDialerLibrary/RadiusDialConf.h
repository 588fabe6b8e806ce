#pragma once
// radiusdial.conf: the record of the last successful dial, an XML property
// list in Documents. The dial's password lives in the credential store, never
// in the file; a "password" left in the file by an older version is moved
// into the store once.

#include "WiFiDialerLibrary/DialerState.h"

#include <array>
#include <optional>
#include <string>

namespace dialer {

struct RadiusDialRecord {
    std::optional<std::string> username;
    std::optional<std::string> ipaddress;
    std::optional<std::string> randkey;
    std::optional<std::string> radiusaddr;
};

class RadiusDialConf {
public:
    static constexpr const char* kFileName = "radiusdial.conf";
    static constexpr const char* kCredentialService = "radiusdial";
    static constexpr const char* kCredentialAccount = "lastDialPassword";

    // Missing file or keys of another type read as missing.
    static RadiusDialRecord read();
    // Replaces the file whole and stores the password beside it; false when
    // either could not be kept (a record without its password is not left).
    static bool write(const std::string& username, const std::string& ipaddress,
                      const std::array<std::uint8_t, kChallengeSize>& challenge, const std::string& radiusaddr,
                      const std::string& password);
    static std::optional<std::string> storedPassword();

    // Each byte as "%02x ": 60 characters ending in a blank.
    static std::string randkeyText(const std::array<std::uint8_t, kChallengeSize>& challenge);
    // The first 20 blank-separated pieces as two-digit hex; unreadable pieces give 0.
    static std::array<std::uint8_t, kChallengeSize> randkeyBytes(const std::string& text);

private:
    static void moveLegacyPassword();
};

} // namespace dialer
