// libFuzzer target: any bytes as the text of a scanned PC pairing code,
// through what the WiFi screen does with it: the line that names it in the
// log, the check of the code, and the hand-off payload built from a valid one.

#include "Class/Wifi/PairingCodeLog.h"
#include "WiFiDialerLibrary/PcDialerCode.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Well-formed UTF-8: no stray or overlong bytes, no surrogates, nothing past U+10FFFF.
bool isUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if ((byte & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (byte & 0x3F);
        }
        const char32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The log names a code by a short prefix only, however long the text is,
    // and the line stays valid UTF-8 whatever the bytes.
    const auto logged = pairingCodeForLog(text);
    if (logged.size() > 64 || !isUtf8(logged))
        std::abort();
    const auto code = dialer::checkPcDialerCode(text);
    if (!code)
        return 0;
    const std::string account = "demo";
    const std::string password = "demo123";
    const auto payload = dialer::pcLoginPayload(account, password, *code);
    if (payload.size() != code->size() + 1 + account.size() + 1 + password.size())
        std::abort();
    return 0;
}
