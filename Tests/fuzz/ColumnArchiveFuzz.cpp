// libFuzzer target: any bytes as the column file, a keyed archive of the
// shown and hidden columns. Object references may point anywhere, loop or
// name the wrong class: the reader must refuse them, never follow them blindly.

#include "Class/Home/HomeScreen/ColumnArchive.h"

#include "Platform/Foundation/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto archive = foundation::PropertyList::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!archive)
        return 0;
    std::size_t sum = 0;
    if (const auto selection = ColumnArchive::unarchive(*archive)) {
        // What was read must archive again.
        const auto again = ColumnArchive::unarchive(ColumnArchive::archivedRoot(*selection));
        if (!again)
            __builtin_trap();
        sum = again->selectedColumn.size() + again->unSelectedColumn.size();
    }
    return sum == static_cast<std::size_t>(-1) ? -1 : 0;
}
