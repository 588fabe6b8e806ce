/*
 * Reads loosely typed JSON the way typed getters coerce it. Member lookups fall back to a shared
 * null for non-objects and missing keys. Text and numbers convert into each other, booleans read
 * as 1 or 0, and anything else reads as zero or empty. Text-to-number parsing saturates instead of
 * overflowing, and jsonDepth measures nesting without recursion.
 */
#include "Platform/Foundation/Value.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace foundation {

namespace {
// One static null shared by every lookup, so member can return a reference even when nothing is
// found.
const Json& nullJson()
{
    static const Json n;
    return n;
}

std::string numberText(double d)
{
    // Whole numbers below 1e15 print without a fraction or exponent, so 3.0 prints "3". Others use
    // 15 significant digits: 0.1 prints "0.1" and 1e20 prints "1e+20".
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", d);
        return buf;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", d);
    return buf;
}
}

const Json& member(const Json& object, std::string_view key)
{
    if (!object.is_object())
        return nullJson();
    auto it = object.find(key);
    return it == object.end() ? nullJson() : *it;
}

// A key holding an explicit null counts as absent, the same as a missing key.
bool has(const Json& object, std::string_view key)
{
    return !member(object, key).is_null();
}

std::string textOf(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return value.get_ref<const std::string&>();
    case Json::value_t::number_integer:
        return std::to_string(value.get<long long>());
    case Json::value_t::number_unsigned:
        return std::to_string(value.get<unsigned long long>());
    case Json::value_t::number_float:
        return numberText(value.get<double>());
    case Json::value_t::boolean:
        return value.get<bool>() ? "1" : "0";
    default:
        return {};
    }
}

std::string textOf(const Json& object, std::string_view key) { return textOf(member(object, key)); }

// Unlike textOf(object, key), a missing key or a non-object gives nullopt. A present key of any
// type gives its text, which is "" for null, lists and objects.
std::optional<std::string> optionalTextOf(const Json& object, std::string_view key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    return textOf(*it);
}

// There are three outcomes. An explicit null yields nullopt and a string yields itself. A missing
// key, a non-object or a non-string yields an empty string.
std::optional<std::string> pictureAddressOf(const Json& object, std::string_view key)
{
    if (!object.is_object())
        return std::string();
    const auto it = object.find(key);
    if (it == object.end())
        return std::string();
    if (it->is_null())
        return std::nullopt;
    return it->is_string() ? it->get<std::string>() : std::string();
}

long long integerValueOfText(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long result = 0;
    const long long limit = std::numeric_limits<long long>::max();
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        const int digit = text[i] - '0';
        // Checked before multiplying, so result * 10 + digit stays within range. On overflow the
        // text saturates to the type's extreme: "99999999999999999999" reads as LLONG_MAX.
        if (result > (limit - digit) / 10)
            return negative ? std::numeric_limits<long long>::min() : limit;
        result = result * 10 + digit;
    }
    return negative ? -result : result;
}

double doubleValueOfText(std::string_view text)
{
    // Only decimal notation counts: strtod alone would also read hex, "inf" and "nan".
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const bool startsDecimal = i < text.size()
        && (std::isdigit(static_cast<unsigned char>(text[i]))
            || (text[i] == '.' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))));
    if (!startsDecimal)
        return 0.0;
    // A hex prefix passes the digit check above, so it is refused here: "0x1A" reads as 0, not 26.
    if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        return 0.0;
    // strtod needs a NUL-terminated string, which a string_view does not promise.
    std::string copy(text);
    char* end = nullptr;
    const double d = std::strtod(copy.c_str(), &end);
    // Overflowing text such as "1e999" gives infinity and reads as 0.
    if (end == copy.c_str() || !std::isfinite(d))
        return 0.0;
    return d;
}

long long int64Of(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return integerValueOfText(value.get_ref<const std::string&>());
    case Json::value_t::number_integer:
        return value.get<long long>();
    case Json::value_t::number_unsigned: {
        // Unsigned values above LLONG_MAX saturate instead of wrapping to negatives.
        const auto u = value.get<unsigned long long>();
        return u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
            ? std::numeric_limits<long long>::max()
            : static_cast<long long>(u);
    }
    case Json::value_t::number_float: {
        const double d = value.get<double>();
        if (!std::isfinite(d))
            return 0;
        // 9.2e18 sits just below 2^63 (about 9.223e18), so anything at or beyond it saturates
        // before the cast. Fractions truncate toward zero: 2.9 gives 2.
        if (d >= 9.2e18)
            return std::numeric_limits<long long>::max();
        if (d <= -9.2e18)
            return std::numeric_limits<long long>::min();
        return static_cast<long long>(d);
    }
    case Json::value_t::boolean:
        return value.get<bool>() ? 1 : 0;
    default:
        return 0;
    }
}

long long int64Of(const Json& object, std::string_view key) { return int64Of(member(object, key)); }

int intOf(const Json& value)
{
    // Clamped from the 64-bit reading, so "5000000000" gives INT_MAX.
    const long long v = int64Of(value);
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int intOf(const Json& object, std::string_view key) { return intOf(member(object, key)); }

double doubleOf(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return doubleValueOfText(value.get_ref<const std::string&>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        // Integers convert to double, so values past 2^53 may lose precision.
        return value.get<double>();
    case Json::value_t::boolean:
        return value.get<bool>() ? 1.0 : 0.0;
    default:
        return 0.0;
    }
}

double doubleOf(const Json& object, std::string_view key) { return doubleOf(member(object, key)); }

bool isList(const Json& value) { return value.is_array(); }
bool isObject(const Json& value) { return value.is_object(); }

// Counts levels with an explicit stack, so deep input cannot overflow the call stack. A scalar or
// an empty list is depth 1, and [[1]] is 3.
int jsonDepth(const Json& value)
{
    // Each entry: a value and the depth it sits at.
    std::vector<std::pair<const Json*, int>> pending { { &value, 1 } };
    int deepest = 0;
    while (!pending.empty()) {
        const auto [current, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        if (current->is_structured())
            for (const auto& child : *current)
                pending.emplace_back(&child, depth + 1);
    }
    return deepest;
}

} // namespace foundation
