/*
 * Validates the PC dialer's hex code and builds the masked login payload. checkPcDialerCode turns
 * the first 18 hex digits into 9 bytes and checks the last byte against the XOR of the first 8.
 * pcLoginPayload then uses those bytes, with the first as the mask.
 */
#include "WiFiDialerLibrary/PcDialerCode.h"

#include "Platform/Foundation/Hex.h"

namespace dialer {

std::optional<PcCode> checkPcDialerCode(const std::optional<std::string>& text)
{
    // Longer text is accepted, and its extra characters are ignored.
    if (!text || text->size() < 18)
        return std::nullopt;
    PcCode code {};
    for (std::size_t i = 0; i < code.size(); ++i) {
        const int high = foundation::hexDigitValue((*text)[2 * i]);
        const int low = foundation::hexDigitValue((*text)[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        code[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    // For example, bytes 01 to 08 XOR to 08, so "010203040506070808" is valid.
    std::uint8_t x = 0;
    for (std::size_t i = 0; i < 8; ++i)
        x ^= code[i];
    if (x != code[8])
        return std::nullopt;
    return code;
}

std::string pcLoginPayload(std::string_view account, std::string_view password, const PcCode& code)
{
    std::string payload(reinterpret_cast<const char*>(code.data()), code.size());
    payload += '\0';
    const auto mask = static_cast<char>(code[0]);
    for (char c : account)
        payload += static_cast<char>(c ^ mask);
    // The separator is a zero byte XORed with the mask, which is the mask itself; the payload is
    // 11 bytes plus the account and password lengths.
    payload += mask;
    for (char c : password)
        payload += static_cast<char>(c ^ mask);
    return payload;
}

} // namespace dialer
