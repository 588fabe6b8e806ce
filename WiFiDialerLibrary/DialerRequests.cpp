/*
 * Builds and sends the dialer's UDP requests and turns each answer into an outcome. A dial is
 * phase1Request followed by phase2Request. Phase 1 pads the account, password and local address
 * into a clear block in the shared DialerState and encrypts it under a fresh key. When a challenge
 * comes back, the block is kept so phase 2 can re-encrypt it under that challenge; every other
 * path wipes it. logoutRequest rebuilds and encrypts a block under a key taken from the saved
 * record, and pcLoginRequest sends the PC code payload instead. Every request but phase 2 first
 * registers the authentication server, and every code-1 request goes through sendCode1, which
 * draws a new request tag into the shared state.
 */
#include "WiFiDialerLibrary/DialerRequests.h"

#include "WiFiDialerLibrary/CredentialBlock.h"
#include "WiFiDialerLibrary/DialerCipher.h"
#include "WiFiDialerLibrary/DialerClient.h"
#include "WiFiDialerLibrary/DialerEnvironment.h"
#include "WiFiDialerLibrary/DialerReplies.h"
#include "WiFiDialerLibrary/DialerSettings.h"
#include "WiFiDialerLibrary/DialerState.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Security/SecureWipe.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace dialer {
namespace {

// Defaults are registered first so that the DIALER_SERVER and DIALER_SECRET look-ups find values;
// the entry's port is the fixed 28888, not the DIALER_PORT setting.
void registerAuthenticationServer()
{
    registerDialerDefaults();
    // A refusal (ten entries already) is expected and changes nothing.
    DialerClient::shared().registerServerEntry(foundation::Settings::get("DIALER_SERVER"), 28888,
                                               foundation::Settings::get("DIALER_SECRET"));
}

// Four bytes, most significant first: 1 gives 00 00 00 01, which is prepended to the phase-2 key
// attribute.
std::string bigEndian32(std::uint32_t value)
{
    std::string bytes(4, '\0');
    bytes[0] = static_cast<char>((value >> 24) & 0xff);
    bytes[1] = static_cast<char>((value >> 16) & 0xff);
    bytes[2] = static_cast<char>((value >> 8) & 0xff);
    bytes[3] = static_cast<char>(value & 0xff);
    return bytes;
}

// Builds the code-1 request around its ciphertext and key material, then
// sends it; extra attributes go between the key and the tag.
const DialerPacket* sendCode1(std::uint8_t identifier, const std::string& ciphertext, const std::string& keyAttribute,
                              const std::vector<std::string>& deviceTexts)
{
    // The socket is opened here and handed to the client's send together with the packet. The tag
    // is drawn fresh for every request and kept in the shared state, which the answer readers are
    // given.
    auto socket = net::UdpSocket::open();
    auto& state = DialerState::shared();
    state.requestTag = drawRequestTag();
    auto packet = DialerPacket::create(kCodeRequest, identifier);
    packet.addAttribute(kAttrCredentials, ciphertext);
    packet.addAttribute(kAttrKey, keyAttribute);
    for (const auto& text : deviceTexts)
        packet.addAttribute(kAttrDeviceText, text);
    // The tag always goes last, after any device texts.
    packet.addAttribute(kAttrRequestTag, state.requestTag);
    // Every caller maps a null answer to NoAnswer.
    return DialerClient::shared().send(packet, std::move(socket));
}

} // namespace

std::string versionText()
{
    return "ver:" + DialerEnvironment::current().appVersion();
}

std::string osText()
{
    return "os:" + DialerEnvironment::current().systemVersion();
}

std::string modelText()
{
    // "%@%@" with a missing model writes "(null)".
    return "model:" + DialerEnvironment::current().model().value_or("(null)");
}

std::string screenText()
{
    const auto size = DialerEnvironment::current().mainScreenSize().value_or(ScreenSize {});
    char text[128];
    // %f prints six decimals, so a 375 by 667 screen gives "screen:375.000000*667.000000"; without
    // a screen size, a default-constructed ScreenSize is printed.
    std::snprintf(text, sizeof text, "screen:%f*%f", size.width, size.height);
    return text;
}

// Copies well-formed UTF-8 sequences whole and writes U+FFFD for a byte that cannot start one. It
// then advances a single byte, so the next byte is tried as a new start.
std::string reasonText(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t need = 0;
        std::uint32_t min = 0;
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        } else if ((c & 0xe0) == 0xc0) {
            need = 1, min = 0x80;
        } else if ((c & 0xf0) == 0xe0) {
            need = 2, min = 0x800;
        } else if ((c & 0xf8) == 0xf0) {
            need = 3, min = 0x10000;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        // The lead byte keeps 5, 4 or 3 payload bits for a 2-, 3- or 4-byte sequence; for example,
        // C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        std::uint32_t cp = c & (0x3f >> need);
        // The whole sequence must fit before the end of the input, or only the lead byte is
        // replaced.
        bool ok = i + need < bytes.size();
        for (std::size_t k = 1; ok && k <= need; ++k) {
            const auto cc = static_cast<unsigned char>(bytes[i + k]);
            ok = (cc & 0xc0) == 0x80;
            cp = (cp << 6) | (cc & 0x3f);
        }
        // Overlong forms, values past U+10FFFF and surrogates are refused. C0 80 decodes to 0,
        // which is below 0x80, so it yields two U+FFFD, one for each byte.
        ok = ok && cp >= min && cp <= 0x10ffff && !(cp >= 0xd800 && cp <= 0xdfff);
        if (!ok) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        out.append(bytes.substr(i, need + 1));
        i += need + 1;
    }
    return out;
}

Phase1Outcome phase1Request(std::string_view accountName, std::string_view password)
{
    registerAuthenticationServer();
    auto& state = DialerState::shared();
    // Any block left by an earlier request is wiped before it is replaced.
    state.wipePaddedBlock();
    state.paddedBlock = paddedCredentialBlock(accountName, password, state.localAddress);

    auto key = phase1Key();
    const auto ciphertext = encryptCredentials(key, state.paddedBlock);
    if (!ciphertext) {
        // Never send the block in the clear: the request ends unsent.
        security::secureWipe(key);
        state.wipePaddedBlock();
        return Phase1Outcome::NoAnswer;
    }
    // Identifier 1 with no device texts; the fresh key itself travels as the key attribute.
    const auto* answer = sendCode1(1, *ciphertext, key, {});
    security::secureWipe(key);
    const auto outcome = answer ? readPhase1Answer(*answer, state) : Phase1Outcome::NoAnswer;
    // Without a challenge no phase 2 follows, so the clear block has no further use.
    if (outcome != Phase1Outcome::ChallengeReceived)
        state.wipePaddedBlock();
    return outcome;
}

Phase2Outcome phase2Request()
{
    auto& state = DialerState::shared();
    // The key is the first kKeySize bytes of the challenge that phase 1 left in the shared state.
    const std::string key(reinterpret_cast<const char*>(state.challenge.data()), kKeySize);
    const auto ciphertext = encryptCredentials(key, state.paddedBlock);
    // The block has served both phases; the clear text goes now.
    state.wipePaddedBlock();
    if (!ciphertext)
        return Phase2Outcome::NoAnswer;

    // Identifier 2; the key attribute is the 32-bit 1 followed by the challenge key, and the four
    // device texts go in this order.
    const auto* answer = sendCode1(2, *ciphertext, bigEndian32(1) + key,
                                   { versionText(), osText(), modelText(), screenText() });
    if (!answer)
        return Phase2Outcome::NoAnswer;
    return readPhase2Answer(*answer, state);
}

LogoutOutcome logoutRequest(std::string_view accountName, std::string_view password,
                            const std::string& localAddressText, std::string_view keyBytes)
{
    registerAuthenticationServer();
    auto& state = DialerState::shared();
    // An address text that does not parse puts a default IPv4Bytes in the block rather than giving
    // an error.
    const auto address = net::parseDottedIPv4(localAddressText).value_or(IPv4Bytes {});
    state.wipePaddedBlock();
    state.paddedBlock = paddedCredentialBlock(accountName, password, address);
    // At most kKeySize bytes are taken; a shorter keyBytes gives a shorter key.
    std::string key(keyBytes.substr(0, kKeySize));
    const auto ciphertext = encryptCredentials(key, state.paddedBlock);
    // Logout has no second phase, so the clear block is wiped as soon as it is encrypted, whether
    // or not encryption succeeded.
    state.wipePaddedBlock();
    if (!ciphertext) {
        security::secureWipe(key);
        return LogoutOutcome::NoAnswer;
    }
    // Identifier 3, with no device texts.
    const auto* answer = sendCode1(3, *ciphertext, key, {});
    security::secureWipe(key);
    if (!answer)
        return LogoutOutcome::NoAnswer;
    return readLogoutAnswer(*answer, state);
}

PcLoginOutcome pcLoginRequest(std::string_view account, std::string_view password, const PcCode& code)
{
    registerAuthenticationServer();
    auto payload = pcLoginPayload(account, password, code);
    auto socket = net::UdpSocket::open();
    // Not a code-1 request: it carries no key and no request tag, and its identifier is 2.
    auto packet = DialerPacket::create(kCodePcLogin, 2);
    packet.addAttribute(kAttrDeviceText, modelText() + " " + osText());
    packet.addAttribute(kAttrChallengeOrReason, payload);
    // The local payload, which holds the masked account and password, is wiped before the send.
    security::secureWipe(payload);
    const auto* answer = DialerClient::shared().send(packet, std::move(socket));
    if (!answer)
        return PcLoginOutcome::NoAnswer;
    return readPcLoginAnswer(*answer);
}

} // namespace dialer
