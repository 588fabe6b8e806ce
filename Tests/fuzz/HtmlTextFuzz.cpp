// libFuzzer target: any bytes as the HTML of a club reply or post, through
// the subset reader that turns it into styled text. Nothing may crash or
// leak, and the text it gives stays within a few times the input's size
// (an invalid byte may become a three-byte replacement character).

#include "Platform/UI/Text/HtmlText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    const auto text = ui::htmlToAttributedString(html, ui::Font::systemFont(15));
    std::size_t length = 0;
    for (const auto& run : text.runs())
        length += run.text.size();
    if (length > 3 * size + 3)
        std::abort();
    return 0;
}
