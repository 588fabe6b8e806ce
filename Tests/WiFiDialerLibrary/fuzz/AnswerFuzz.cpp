// libFuzzer target: any datagram as an answer to each of the four requests.
// The walker and the reply readers must stay inside the bytes that arrived.

#include "WiFiDialerLibrary/DialerPacket.h"
#include "WiFiDialerLibrary/DialerReplies.h"
#include "WiFiDialerLibrary/DialerState.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dialer;
    const auto answer = DialerPacket::received(std::string_view(reinterpret_cast<const char*>(data), size));

    unsigned sum = 0;
    for (auto cursor = answer.firstAttribute(); cursor; cursor = cursor.next()) {
        sum += cursor.type() + cursor.lengthByte();
        if (auto value = cursor.value())
            for (char c : *value)
                sum += static_cast<unsigned char>(c);
        if (auto vendor = cursor.vendorData())
            for (char c : *vendor)
                sum += static_cast<unsigned char>(c);
        sum += cursor.number32().value_or(0);
    }
    for (int type = 0; type < 256; type += 17)
        sum += answer.find(static_cast<std::uint8_t>(type)).offset();

    DialerState state;
    readPhase1Answer(answer, state);
    readPhase2Answer(answer, state);
    readLogoutAnswer(answer, state);
    readPcLoginAnswer(answer);
    return sum == 0xffffffffu ? -1 : 0;
}
