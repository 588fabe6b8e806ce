/*
 * Converts between PlistValue and the JSON type in both directions, and looks up dictionary
 * members. ToJson walks a value recursively through std::visit and turns the kinds JSON cannot
 * hold into null. plistFromJson walks the other way and drops whatever it cannot convert.
 */
#include "Platform/Foundation/PlistValue.h"

#include <limits>

namespace foundation {

const PlistValue* PlistValue::find(std::string_view key) const
{
    const Dict* d = dict();
    if (!d)
        return nullptr;
    // The map's std::less<> comparator lets a string_view key search without building a
    // std::string.
    auto it = d->find(key);
    return it == d->end() ? nullptr : &it->second;
}

namespace {

struct ToJson {
    Json operator()(bool b) const { return b; }
    Json operator()(int64_t i) const { return i; }
    Json operator()(double d) const { return d; }
    Json operator()(const std::string& s) const { return s; }
    Json operator()(const PlistData&) const { return nullptr; }
    Json operator()(const PlistDate&) const { return nullptr; }
    Json operator()(const PlistUid&) const { return nullptr; }
    Json operator()(const PlistValue::Array& a) const
    {
        Json out = Json::array();
        // Recurses with the same visitor, so the recursion goes as deep as the value nests.
        for (const auto& item : a)
            out.push_back(std::visit(*this, item.value));
        return out;
    }
    Json operator()(const PlistValue::Dict& d) const
    {
        Json out = Json::object();
        for (const auto& [key, item] : d)
            out[key] = std::visit(*this, item.value);
        return out;
    }
};

} // namespace

// A top-level data, date or UID value also gives null.
Json plistToJson(const PlistValue& value) { return std::visit(ToJson {}, value.value); }

std::optional<PlistValue> plistFromJson(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::boolean:
        return PlistValue(value.get<bool>());
    case Json::value_t::number_integer:
        return PlistValue(value.get<int64_t>());
    // Unsigned values above the int64_t maximum saturate rather than wrap: 2^64-1 becomes
    // 9223372036854775807, not -1.
    case Json::value_t::number_unsigned: {
        const auto u = value.get<uint64_t>();
        constexpr auto max = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
        return PlistValue(static_cast<int64_t>(u > max ? max : u));
    }
    case Json::value_t::number_float:
        return PlistValue(value.get<double>());
    case Json::value_t::string:
        return PlistValue(value.get<std::string>());
    case Json::value_t::binary: {
        const auto& bytes = value.get_binary();
        return PlistValue(PlistData(bytes.begin(), bytes.end()));
    }
    case Json::value_t::array: {
        PlistValue::Array out;
        // Members that convert to nullopt are skipped, so the array can come out shorter:
        // [1,null,2] becomes [1,2].
        for (const auto& item : value)
            if (auto converted = plistFromJson(item))
                out.push_back(std::move(*converted));
        return PlistValue(std::move(out));
    }
    case Json::value_t::object: {
        PlistValue::Dict out;
        for (const auto& [key, item] : value.items())
            if (auto converted = plistFromJson(item))
                out.emplace(key, std::move(*converted));
        // Built in place: a moved-from temporary trips GCC's -O3 uninitialised-use check.
        return std::optional<PlistValue>(std::in_place, std::move(out));
    }
    // Null, and any kind not handled above, has no plist form.
    default:
        return std::nullopt;
    }
}

} // namespace foundation
