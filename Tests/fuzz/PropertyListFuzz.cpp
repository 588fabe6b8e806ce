// libFuzzer target: any bytes as a property list (XML or binary) and as the
// preference file. A reader takes what it can and refuses the rest; what it
// took must survive a write and a read again.

#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/UserDefaults.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unistd.h>

namespace {

std::filesystem::path preferenceFile()
{
    static const auto path = std::filesystem::temp_directory_path()
        / ("velmora-plist-fuzz-" + std::to_string(::getpid()) + ".plist");
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace foundation;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto value = PropertyList::parse(bytes)) {
        const auto json = plistToJson(*value);
        for (auto format : { PlistFormat::Xml, PlistFormat::Binary }) {
            const auto written = PropertyList::serialize(*value, format);
            if (!written.empty() && !PropertyList::parse(written))
                __builtin_trap(); // a value that was read must read back after a write
        }
        (void)json;
    }

    {
        std::ofstream out(preferenceFile(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    UserDefaults defaults(preferenceFile());
    const auto all = defaults.dictionaryRepresentation();
    for (const auto& [key, value] : all.items()) {
        (void)defaults.stringForKey(key);
        (void)defaults.integerForKey(key);
        (void)defaults.boolForKey(key);
    }
    return 0;
}
