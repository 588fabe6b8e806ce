#pragma once
// radiusdial.conf: the record of the last dial the server may have
// accepted, an XML property list in Documents. The dial's password lives in
// the credential store, never in the file; a "password" left in the file by
// an older version is moved into the store once.
//
// Record and password are one pair, though they live in two files. The store
// keeps the password under an entry named after everything the record holds,
// so no other record can be read with it. A dial keeps its record before its
// second phase goes out, so that every dial the server accepts can be logged
// out, whenever the app is killed: it stores the password under the new
// record's entry, then replaces the file; the former record's password stays
// until the server has answered. An accept, or no answer (the server may have
// accepted), removes it; a refusal puts the former record back and removes the
// new record's password. A kill at any moment leaves the old record with its
// password or the new record with its. A password that no record names any
// more goes at the next dial or the next start.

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
    // The one entry of earlier versions, which belongs to the record the file
    // holds while that record has no entry of its own.
    static constexpr const char* kLegacyCredentialAccount = "lastDialPassword";

    // Missing file or keys of another type read as missing.
    static RadiusDialRecord read();
    // What the file held before a dial replaced it, to put back when the
    // server refuses the dial.
    struct Former {
        bool present { false };
        std::optional<std::string> bytes; // nullopt while present: it could not be read
    };
    // Replaces the file whole with a dial's record, its password stored
    // before it; the former record's password stays. nullopt when either
    // could not be kept, and then the former record stays with its password.
    static std::optional<Former> keep(const std::string& username, const std::string& ipaddress,
                                      const std::array<std::uint8_t, kChallengeSize>& challenge,
                                      const std::string& radiusaddr, const std::string& password);
    // The server accepted the kept record's dial, or did not answer: the
    // former record's password goes.
    static void settle();
    // The server refused it: the former record comes back (or no record, when
    // there was none), and the kept record's password goes.
    static void putBack(const Former& former);
    // The password of that record.
    static std::optional<std::string> storedPassword(const RadiusDialRecord& record);
    // Removes every stored dial password but the one the record names: what a
    // kill between the two files left. At start.
    static void removeUnnamedPasswords();
    // The store's entry of the record's own password: "lastDialPassword." and
    // a digest of its four values.
    static std::string passwordEntry(const RadiusDialRecord& record);

    // Each byte as "%02x ": 60 characters ending in a blank.
    static std::string randkeyText(const std::array<std::uint8_t, kChallengeSize>& challenge);
    // The first 20 blank-separated pieces as two-digit hex; unreadable pieces give 0.
    static std::array<std::uint8_t, kChallengeSize> randkeyBytes(const std::string& text);

private:
    static void moveLegacyPassword();
};

} // namespace dialer
