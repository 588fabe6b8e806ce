#pragma once
// A property-list value: the types a plist file can hold, kept apart so that
// a reader can tell <data> from a string, a date from a number, and the
// object references of a keyed archive (UIDs) from plain integers.

#include "Platform/Foundation/Value.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace foundation {

struct PlistDate {
    double secondsSince1970 { 0 };
    bool operator==(const PlistDate&) const = default;
};

// An object reference inside a keyed archive ("$objects" index).
struct PlistUid {
    uint64_t index { 0 };
    bool operator==(const PlistUid&) const = default;
};

using PlistData = std::vector<uint8_t>;

struct PlistValue {
    using Array = std::vector<PlistValue>;
    using Dict = std::map<std::string, PlistValue, std::less<>>;
    using Variant = std::variant<bool, int64_t, double, std::string, PlistData, PlistDate, PlistUid, Array, Dict>;

    Variant value { Dict {} };

    PlistValue() = default;
    PlistValue(bool b) : value(b) {}
    PlistValue(int i) : value(int64_t { i }) {}
    PlistValue(long i) : value(int64_t { i }) {}
    PlistValue(long long i) : value(int64_t { i }) {}
    PlistValue(double d) : value(d) {}
    PlistValue(const char* s) : value(std::string(s)) {}
    PlistValue(std::string s) : value(std::move(s)) {}
    PlistValue(PlistData d) : value(std::move(d)) {}
    PlistValue(PlistDate d) : value(d) {}
    PlistValue(PlistUid u) : value(u) {}
    PlistValue(Array a) : value(std::move(a)) {}
    PlistValue(Dict d) : value(std::move(d)) {}

    bool operator==(const PlistValue&) const = default;

    // Typed access: a pointer to the value when it has that type, else null.
    template<typename T> const T* as() const { return std::get_if<T>(&value); }
    template<typename T> T* as() { return std::get_if<T>(&value); }
    template<typename T> bool is() const { return std::holds_alternative<T>(value); }

    const std::string* string() const { return as<std::string>(); }
    const Array* array() const { return as<Array>(); }
    const Dict* dict() const { return as<Dict>(); }
    const PlistData* data() const { return as<PlistData>(); }

    // Dictionary member, or null when this is no dictionary or lacks the key.
    const PlistValue* find(std::string_view key) const;
};

// The simple types map onto JSON: bool, integer, real, string, array, dict.
// Data, dates and UIDs have no JSON form and become null, which readers treat
// as missing.
Json plistToJson(const PlistValue& value);

// JSON into a plist value. A plist cannot hold null: a null at the top gives
// nullopt, and null members of objects and arrays are left out. JSON binary
// values become <data>.
std::optional<PlistValue> plistFromJson(const Json& value);

} // namespace foundation
