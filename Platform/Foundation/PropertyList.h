#pragma once
// Property-list files, XML or binary, through libplist. Reading never throws:
// a missing, unreadable or corrupt file reads as nullopt. Writing replaces the
// file atomically.

#include "Platform/Foundation/AtomicFile.h"
#include "Platform/Foundation/PlistValue.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

enum class PlistFormat { Xml, Binary };

class PropertyList {
public:
    // What a reader accepts, and so what a writer may produce: nesting deeper
    // than this is hostile input, not a settings file (the top-level value is
    // depth 0, its members depth 1, and so on), and a larger file is no
    // property list this app reads (libplist takes 32-bit lengths).
    static constexpr int kMaxDepth = 256;
    static constexpr std::uintmax_t kMaxFileSize = 64u * 1024 * 1024;

    // The format is detected from the bytes.
    static std::optional<PlistValue> parse(std::string_view bytes);
    static std::optional<PlistValue> read(const std::filesystem::path& path);

    // The depth of the deepest node under value, counting value itself as 0.
    // Walks without recursion.
    static int depthOf(const PlistValue& value);

    // Every text and key can be written and read back as it is: no NUL (the
    // writer would cut there) and valid UTF-8. Walks without recursion.
    static bool hasOnlyWritableTexts(const PlistValue& value);

    // Empty text when libplist cannot encode the value, when it is deeper
    // than a reader accepts, or when a text or key could not be read back
    // as it is (never a shortened text).
    static std::string serialize(const PlistValue& value, PlistFormat format = PlistFormat::Xml);
    static bool write(const std::filesystem::path& path, const PlistValue& value, PlistFormat format = PlistFormat::Xml,
                      FileSync sync = FileSync::Flushed);
};

} // namespace foundation
