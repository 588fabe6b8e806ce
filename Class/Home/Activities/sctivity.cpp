/*
 * Builds an activity from one reply element and formats its dates for the row. fromReplyElement
 * reads each field through the foundation helpers. dateText swaps '-' for '/' and cuts the text to
 * 10 UTF-16 units with utf16Prefix, which steps over whole UTF-8 sequences by their lead byte so
 * no character is split.
 */
#include "Class/Home/Activities/sctivity.h"

#include <algorithm>

namespace {

// The length in bytes of the UTF-8 sequence that starts with lead.
size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // A lead byte of the form 110xxxxx starts two bytes, 1110xxxx three and 11110xxx four.
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1; // a stray byte counts as one unit
}

// The longest prefix of text that has at most units UTF-16 units; a
// character is never cut in half.
std::string utf16Prefix(const std::string& text, size_t units)
{
    size_t bytes = 0;
    size_t used = 0;
    while (bytes < text.size()) {
        // The min keeps a sequence cut short at the end of the text from stepping past it.
        const size_t length = std::min(sequenceLength(static_cast<unsigned char>(text[bytes])), text.size() - bytes);
        // Only four-byte sequences lie outside the Basic Multilingual Plane and take a surrogate
        // pair of two units; all others take one.
        const size_t needed = length == 4 ? 2 : 1;
        // A character that would overrun the limit is dropped whole. For ASCII text each byte is
        // one unit, so a 19-byte time keeps its first 10 bytes.
        if (used + needed > units)
            break;
        used += needed;
        bytes += length;
    }
    return text.substr(0, bytes);
}

std::int32_t int32Of(const foundation::Json& element, const char* key)
{
    return static_cast<std::int32_t>(foundation::intOf(element, key));
}

} // namespace

std::shared_ptr<sctivity> sctivity::fromReplyElement(const foundation::Json& element)
{
    auto activity = std::make_shared<sctivity>();
    activity->title = foundation::textOf(element, "title");
    activity->imageUrl = foundation::textOf(element, "pic");
    activity->picture = foundation::pictureAddressOf(element, "pic");
    // Without the key, url stays unset, so "no page" stays distinct from an empty address.
    if (foundation::has(element, "url"))
        activity->url = foundation::textOf(element, "url");
    activity->create_time = foundation::textOf(element, "create_time");
    activity->praise = int32Of(element, "praise");
    activity->is_new = int32Of(element, "is_new");
    activity->is_hot = int32Of(element, "is_hot");
    activity->huodong_id = foundation::int64Of(element, "id");
    activity->login_type = int32Of(element, "login_type");
    activity->start_time = foundation::textOf(element, "create_time");
    activity->end_time = foundation::textOf(element, "end_time");
    return activity;
}

std::string sctivity::dateText(const std::string& serverTime)
{
    std::string date = serverTime;
    std::replace(date.begin(), date.end(), '-', '/');
    return utf16Prefix(date, 10);
}

std::string sctivity::timeText() const
{
    // dateText has just turned every '-' into '/', so this joining '-' is the only one in the
    // result.
    return dateText(start_time) + "-" + dateText(end_time);
}
