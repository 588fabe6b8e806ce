#pragma once
// What a hostile server can put where a reply's field belongs, and where a
// reply's element belongs: the rows of the model tables that read replies.

#include "Platform/Foundation/Value.h"

#include <string>
#include <vector>

namespace hostile {

struct Value {
    const char* what;
    foundation::Json json;
};

// Every kind of field value: wrong types, null, numbers at the edges,
// texts that hold numbers, long texts and texts with NUL or control characters.
inline std::vector<Value> fieldValues()
{
    using foundation::Json;
    return {
        { "null", Json() },
        { "true", Json(true) },
        { "false", Json(false) },
        { "an empty text", Json("") },
        { "a blank text", Json(" ") },
        { "a word", Json("abc") },
        { "0", Json(0) },
        { "-1", Json(-1) },
        { "2^31", Json(2147483648LL) },
        { "-2^31 - 1", Json(-2147483649LL) },
        { "2^63 - 1", Json(9223372036854775807LL) },
        { "-2^63", Json(-9223372036854775807LL - 1) },
        { "2^63", Json(9223372036854775808ULL) },
        { "2^64 - 1", Json(18446744073709551615ULL) },
        { "1e20", Json(1e20) },
        { "1e308", Json(1e308) },
        { "-1e308", Json(-1e308) },
        { "3.5", Json(3.5) },
        { "-0.5", Json(-0.5) },
        { "5e-324", Json(5e-324) },
        { "-0.0", Json(-0.0) },
        { "\"1e308\"", Json("1e308") },
        { "\"-1\"", Json("-1") },
        { "\"3.5\"", Json("3.5") },
        { "\"99999999999999999999\"", Json("99999999999999999999") },
        { "\"0x10\"", Json("0x10") },
        { "a text with NUL", Json(std::string("47\0" "11", 5)) },
        { "control characters", Json("\x01\x1b[2J\x7f") },
        { "a 1 MB text", Json(std::string(1 << 20, 'x')) },
        { "a 100,000-character line of wide characters", Json([] {
              std::string text;
              for (int i = 0; i < 100'000; ++i)
                  text += "\xe6\xb8\xa9"; // one CJK character
              return text;
          }()) },
        { "an empty list", Json::array() },
        { "a list", Json::array({ 1, "two", nullptr, Json::object() }) },
        { "an empty object", Json::object() },
        { "an object", Json::object({ { "id", 1 }, { "name", "x" } }) },
    };
}

// What can stand where a list reply's element (an object) belongs.
inline std::vector<Value> elementValues()
{
    using foundation::Json;
    return {
        { "null", Json() },
        { "a number", Json(7) },
        { "a text", Json("row") },
        { "true", Json(true) },
        { "an empty list", Json::array() },
        { "a list of an object", Json::array({ Json::object({ { "id", 1 } }) }) },
        { "an empty object", Json::object() },
    };
}

// An object with each of keys set to value.
inline foundation::Json elementWith(const std::vector<const char*>& keys, const foundation::Json& value)
{
    auto element = foundation::Json::object();
    for (const char* key : keys)
        element[key] = value;
    return element;
}

// Calls read with each hostile element for a model that reads keys: every
// field value in all keys at once and in each key alone, then every kind of
// element; what names the element for a failure's message.
template<class Read>
void forEachElement(const std::vector<const char*>& keys, Read read)
{
    for (const auto& value : fieldValues()) {
        read(elementWith(keys, value.json), std::string("all fields ") + value.what);
        for (const char* key : keys)
            read(elementWith({ key }, value.json), std::string(key) + " " + value.what);
    }
    for (const auto& element : elementValues())
        read(element.json, std::string("the element is ") + element.what);
}

} // namespace hostile
