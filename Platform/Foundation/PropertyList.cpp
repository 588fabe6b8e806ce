/*
 * Reads and writes property lists through libplist, converting its node trees to and from
 * PlistValue. Reading first screens binary bytes for NULs in texts, lets libplist parse, then
 * converts with fromNode, which fails on depth past kMaxDepth, non-UTF-8 text or unknown node
 * kinds. Writing checks depth, converts with ToNode, which yields null on any unwritable text or
 * out-of-range date, and serialises before an atomic file write.
 */
#include "Platform/Foundation/PropertyList.h"

#include "Platform/Foundation/AtomicFile.h"
#include "Platform/Foundation/Utf8.h"

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

namespace foundation {
namespace fs = std::filesystem;

namespace {

// Plist dates count from 2001-01-01 00:00:00 UTC.
constexpr double kPlistEpoch = 978307200.0;
constexpr auto kMaxFileSize = PropertyList::kMaxFileSize;
constexpr int kMaxDepth = PropertyList::kMaxDepth;

// Owns a libplist node, so every early return frees the whole tree.
struct PlistFree {
    void operator()(void* node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

std::optional<PlistValue> fromNode(plist_t node, int depth);

// libplist aborts the process on a key with a NUL character inside (an
// assertion of its key reader), and a binary list can hold one. The texts of
// a binary list are checked before libplist builds anything from it.
bool binaryTextsHaveNoNul(std::string_view bytes)
{
    // The 32-byte trailer ends a binary list; a buffer too short for the header and trailer is
    // left for libplist to judge.
    constexpr size_t kTrailer = 32;
    if (bytes.size() < 8 + kTrailer || bytes.substr(0, 6) != "bplist")
        return true; // not binary: libplist's XML reader takes care of itself
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    // Reads a big-endian unsigned number of 1 to 8 bytes at position at, and refuses any read that
    // would pass the end; bytes 01 02 read as 258.
    auto number = [&](size_t at, size_t width, uint64_t& out) {
        if (width == 0 || width > 8 || at > size || size - at < width)
            return false;
        out = 0;
        for (size_t i = 0; i < width; ++i)
            out = (out << 8) | data[at + i];
        return true;
    };
    const unsigned char* trailer = data + size - kTrailer;
    const size_t offsetSize = trailer[6];
    uint64_t count = 0, table = 0;
    // Trailer byte 6 gives the width of each offset, and 8-byte numbers at trailer bytes 8 and 24
    // give the object count and the start of the offset table.
    if (!number(size - kTrailer + 8, 8, count) || !number(size - kTrailer + 24, 8, table))
        return true; // malformed: libplist refuses it
    // The count bound keeps every offset read inside the buffer: with the table at 100 in a
    // 140-byte buffer and width 2, at most 20 entries are read.
    if (offsetSize == 0 || offsetSize > 8 || table >= size || count > (size - table) / offsetSize)
        return true;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t at = 0;
        if (!number(static_cast<size_t>(table + i * offsetSize), offsetSize, at) || at >= size)
            continue;
        const unsigned kind = data[at] >> 4;
        // Only these two kinds are scanned: 0x6 is read in two-byte units below, 0x5 in single
        // bytes.
        if (kind != 0x5 && kind != 0x6)
            continue;
        uint64_t length = data[at] & 0x0f;
        size_t start = static_cast<size_t>(at) + 1;
        // A low nibble of all ones means the length follows as a separate integer whose marker's
        // low nibble is the log2 of its width: marker 0x11 gives a 2-byte length.
        if (length == 0x0f) {
            if (start >= size || (data[start] >> 4) != 0x1)
                continue;
            const size_t width = size_t { 1 } << (data[start] & 0x0f);
            if (!number(start + 1, width, length))
                continue;
            start += 1 + width;
        }
        const uint64_t unit = kind == 0x6 ? 2 : 1;
        // Dividing rather than multiplying keeps a huge length from overflowing; the text must fit
        // in what is left of the buffer.
        if (start > size || length > (size - start) / unit)
            continue;
        for (uint64_t k = 0; k < length; ++k) {
            // A two-byte unit counts as NUL only when both of its bytes are zero.
            const bool nul = unit == 1 ? data[start + k] == 0 : (data[start + 2 * k] | data[start + 2 * k + 1]) == 0;
            if (nul)
                return false;
        }
    }
    return true;
}

// The dictionary is moved straight into the optional: through a temporary
// PlistValue, GCC 12 at -O2 takes the temporary's destruction for one of a
// variant whose members may be uninitialized (a false -Wmaybe-uninitialized).
std::optional<PlistValue> dictFromNode(plist_t node, int depth)
{
    PlistValue::Dict out;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(node, &it);
    // When libplist gives no iterator, the result is an empty dictionary.
    if (!it)
        return std::make_optional<PlistValue>(std::move(out));
    for (;;) {
        // The key is read only once it is known to be one: a corrupt binary
        // list can put any node there, and libplist asserts on that.
        plist_t item = nullptr;
        plist_dict_next_item(node, it, nullptr, &item);
        if (!item)
            break;
        plist_t keyNode = plist_dict_item_get_key(item);
        if (!keyNode || plist_get_node_type(keyNode) != PLIST_KEY) {
            // Every exit from the loop frees the iterator with std::free.
            std::free(it);
            return std::nullopt;
        }
        char* key = nullptr;
        plist_get_key_val(keyNode, &key);
        std::string name = key ? key : "";
        std::free(key);
        // Texts of a property list are UTF-8; a binary list can hold any bytes,
        // which no writer would put back as they were. Such a file is corrupt.
        if (!isUtf8(name)) {
            std::free(it);
            return std::nullopt;
        }
        auto converted = fromNode(item, depth + 1);
        if (!converted) {
            std::free(it);
            return std::nullopt;
        }
        // insert_or_assign means a repeated key keeps the later value.
        out.insert_or_assign(std::move(name), std::move(*converted));
    }
    std::free(it);

    // XML has no UID element: a keyed archive writes {"CF$UID": n} instead.
    if (out.size() == 1) {
        // Only a single-member dictionary whose key is CF$UID and whose value is a non-negative
        // integer becomes a UID; {"CF$UID": -1}, or one with a second key, stays a dictionary.
        if (const auto* index = out.begin()->second.as<int64_t>(); index && out.begin()->first == "CF$UID" && *index >= 0)
            return PlistValue(PlistUid { static_cast<uint64_t>(*index) });
    }
    return std::make_optional<PlistValue>(std::move(out));
}

std::optional<PlistValue> fromNode(plist_t node, int depth)
{
    // Depth counts from 0 at the root, so a node at depth 257 fails the whole parse; a null node,
    // as from a parse that set no root, fails too.
    if (!node || depth > kMaxDepth)
        return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return PlistValue(b != 0);
    }
    case PLIST_UINT: {
        // libplist keeps integers as 64-bit patterns; negative ones read back as such.
        uint64_t u = 0;
        plist_get_uint_val(node, &u);
        // The cast back restores negative values: the pattern 0xFFFFFFFFFFFFFFFF reads as -1.
        return PlistValue(static_cast<int64_t>(u));
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return PlistValue(d);
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        // The length comes from libplist, so the text is not cut at an embedded NUL; invalid UTF-8
        // makes the whole file unreadable.
        std::string value(text ? text : "", text ? length : 0);
        if (!isUtf8(value))
            return std::nullopt;
        return PlistValue(std::move(value));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        if (!bytes)
            return PlistValue(PlistData {});
        const auto* begin = reinterpret_cast<const uint8_t*>(bytes);
        return PlistValue(PlistData(begin, begin + length));
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        // Moves seconds and microseconds from the plist epoch to 1970: sec 0 and usec 500000 give
        // 978307200.5.
        return PlistValue(PlistDate { kPlistEpoch + sec + usec / 1e6 });
    }
    case PLIST_UID: {
        uint64_t index = 0;
        plist_get_uid_val(node, &index);
        return PlistValue(PlistUid { index });
    }
    case PLIST_ARRAY: {
        PlistValue::Array out;
        const uint32_t count = plist_array_get_size(node);
        out.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            auto converted = fromNode(plist_array_get_item(node, i), depth + 1);
            if (!converted)
                return std::nullopt;
            out.push_back(std::move(*converted));
        }
        return PlistValue(std::move(out));
    }
    case PLIST_DICT:
        return dictFromNode(node, depth);
    default:
        return std::nullopt;
    }
}

plist_t toNode(const PlistValue& value);

// libplist takes texts and keys as C strings and would cut them at the first
// NUL; a reader takes only UTF-8 back. Either would change the text silently.
bool isWritableText(std::string_view text)
{
    return text.find('\0') == std::string_view::npos && isUtf8(text);
}

struct ToNode {
    plist_t operator()(bool b) const { return plist_new_bool(b ? 1 : 0); }
    // Integers are stored as their 64-bit pattern, which fromNode casts back, so -1 round-trips.
    plist_t operator()(int64_t i) const { return plist_new_uint(static_cast<uint64_t>(i)); }
    plist_t operator()(double d) const { return plist_new_real(d); }
    plist_t operator()(const std::string& s) const
    {
        // A null node here makes every enclosing array and dictionary give null too, and serialize
        // then returns empty text.
        return isWritableText(s) ? plist_new_string(s.c_str()) : nullptr;
    }
    plist_t operator()(const PlistData& d) const
    {
        return plist_new_data(reinterpret_cast<const char*>(d.data()), d.size());
    }
    plist_t operator()(const PlistDate& d) const
    {
        const double since = d.secondsSince1970 - kPlistEpoch;
        // The seconds must fit libplist's 32-bit field; the comparisons keep out both ends, and
        // the isfinite test keeps out NaN and infinite dates.
        if (!std::isfinite(since) || since <= std::numeric_limits<int32_t>::min() || since >= std::numeric_limits<int32_t>::max())
            return nullptr;
        const long long micros = std::llround(since * 1e6);
        // Microseconds are floored, not truncated: -1.25 s is -1250000 µs, which gives sec -1 and
        // usec -250000, adjusted to sec -2 and usec 750000.
        long long sec = micros / 1000000, usec = micros % 1000000;
        if (usec < 0) {
            usec += 1000000;
            sec -= 1;
        }
        return plist_new_date(static_cast<int32_t>(sec), static_cast<int32_t>(usec));
    }
    plist_t operator()(const PlistUid& u) const { return plist_new_uid(u.index); }
    plist_t operator()(const PlistValue::Array& a) const
    {
        PlistPtr out(plist_new_array());
        for (const auto& item : a) {
            // On failure, PlistPtr frees the partly built array.
            plist_t node = toNode(item);
            if (!node)
                return nullptr;
            plist_array_append_item(out.get(), node);
        }
        return out.release();
    }
    plist_t operator()(const PlistValue::Dict& d) const
    {
        PlistPtr out(plist_new_dict());
        for (const auto& [key, item] : d) {
            if (!isWritableText(key))
                return nullptr;
            plist_t node = toNode(item);
            if (!node)
                return nullptr;
            plist_dict_set_item(out.get(), key.c_str(), node);
        }
        return out.release();
    }
};

plist_t toNode(const PlistValue& value) { return std::visit(ToNode {}, value.value); }

} // namespace

std::optional<PlistValue> PropertyList::parse(std::string_view bytes)
{
    // The size and NUL checks run before libplist sees the bytes; the 32-bit length cast holds
    // because kMaxFileSize is far below 4 GiB.
    if (bytes.empty() || bytes.size() > kMaxFileSize || !binaryTextsHaveNoNul(bytes))
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    PlistPtr owned(root);
    return fromNode(root, 0);
}

std::optional<PlistValue> PropertyList::read(const fs::path& path)
{
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // Empty files and files over the limit fail before opening; a file that shrinks while being
    // read is cut to what was read.
    if (ec || size == 0 || size > kMaxFileSize)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return parse(bytes);
}

bool PropertyList::hasOnlyWritableTexts(const PlistValue& value)
{
    std::vector<const PlistValue*> pending { &value };
    // Uses an explicit stack instead of recursion, so deeply nested input cannot exhaust the call
    // stack here.
    while (!pending.empty()) {
        const PlistValue* current = pending.back();
        pending.pop_back();
        // Only strings and keys are checked; data, numbers and dates are never refused here.
        if (const auto* text = std::get_if<std::string>(&current->value); text && !isWritableText(*text))
            return false;
        if (const auto* array = current->array())
            for (const auto& item : *array)
                pending.push_back(&item);
        else if (const auto* dict = current->dict())
            for (const auto& [key, item] : *dict) {
                if (!isWritableText(key))
                    return false;
                pending.push_back(&item);
            }
    }
    return true;
}

int PropertyList::depthOf(const PlistValue& value)
{
    std::vector<std::pair<const PlistValue*, int>> pending { { &value, 0 } };
    int deepest = 0;
    while (!pending.empty()) {
        const auto [current, depth] = pending.back();
        pending.pop_back();
        // For example, [[1]] pushes the inner array at depth 1 and the 1 at depth 2, so depthOf
        // answers 2.
        deepest = std::max(deepest, depth);
        if (const auto* array = current->array())
            for (const auto& item : *array)
                pending.emplace_back(&item, depth + 1);
        else if (const auto* dict = current->dict())
            for (const auto& [key, item] : *dict)
                pending.emplace_back(&item, depth + 1);
    }
    return deepest;
}

std::string PropertyList::serialize(const PlistValue& value, PlistFormat format)
{
    // What no reader would take back is not written either.
    if (depthOf(value) > kMaxDepth)
        return {};
    // toNode gives null when any part cannot be written, so no partial output is produced.
    PlistPtr root(toNode(value));
    if (!root)
        return {};
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == PlistFormat::Xml) {
        plist_to_xml(root.get(), &bytes, &length);
        std::string out(bytes ? bytes : "", bytes ? length : 0);
        plist_to_xml_free(bytes);
        return out;
    }
    plist_to_bin(root.get(), &bytes, &length);
    std::string out(bytes ? bytes : "", bytes ? length : 0);
    plist_to_bin_free(bytes);
    return out;
}

bool PropertyList::write(const fs::path& path, const PlistValue& value, PlistFormat format, FileSync sync)
{
    const std::string bytes = serialize(value, format);
    // Empty bytes mean serialize refused the value; nothing is written and the existing file stays
    // as it was.
    if (bytes.empty() || bytes.size() > kMaxFileSize)
        return false;
    return writeFileAtomically(path, bytes, sync);
}

} // namespace foundation
