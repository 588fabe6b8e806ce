#pragma once
// Property-list files, XML or binary, through libplist. Reading never throws:
// a missing, unreadable or corrupt file reads as nullopt. Writing replaces the
// file atomically.

#include "Platform/Foundation/AtomicFile.h"
#include "Platform/Foundation/PlistValue.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

enum class PlistFormat { Xml, Binary };

class PropertyList {
public:
    // The format is detected from the bytes.
    static std::optional<PlistValue> parse(std::string_view bytes);
    static std::optional<PlistValue> read(const std::filesystem::path& path);

    // Empty text when libplist cannot encode the value.
    static std::string serialize(const PlistValue& value, PlistFormat format = PlistFormat::Xml);
    static bool write(const std::filesystem::path& path, const PlistValue& value, PlistFormat format = PlistFormat::Xml,
                      FileSync sync = FileSync::Flushed);
};

} // namespace foundation
