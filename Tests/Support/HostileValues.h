#pragma once
// What a hostile server can put where a reply's field belongs, and where a
// reply's element belongs: the rows of the model tables that read replies.

#include "Platform/Foundation/Value.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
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
        // Past what a screen shows of a text, and small enough that a reply
        // holding it in every field of two rows stays within the body cap.
        { "a 60,000-character text", Json(std::string(60'000, 'x')) },
        { "a 25,000-character line of wide characters", Json([] {
              std::string text;
              for (int i = 0; i < 25'000; ++i)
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

// Every key the app's reply models read, so that a reply whose every key is
// hostile reaches every field of whichever model a screen builds from it.
inline const std::vector<const char*>& replyKeys()
{
    static const std::vector<const char*> keys {
        "id", "name", "title", "content", "intro", "pic", "pic1", "logo", "icon", "icon_url", "banner_pic", "url",
        "descp_url", "create_time", "end_time", "praise", "is_new", "is_hot", "login_type", "publisher", "direct",
        "price", "old", "bz", "student_mobile", "descriptions", "school_name", "member", "invitation", "user_state",
        "stick", "user_head", "user_name", "reply_count", "post_bar_id", "message", "student_name", "student_head",
        "record", "hot", "appid", "clazz_id", "seq", "sub", "newest_version", "msg", "state", "data", "code",
        "errormsg",
    };
    return keys;
}

struct Reply {
    std::string what;
    foundation::Json json;
};

// Whole replies, each a kind of hostile reply: rows that hold every hostile
// value (one value in every field of a row, and the values mixed across the
// fields), accepted objects whose every field is one value of a kind (the
// object also lists rows under "list"), and a list of every kind of element
// where rows belong.
inline std::vector<Reply> replies()
{
    using foundation::Json;
    const auto values = fieldValues();
    const auto& keys = replyKeys();
    Json rowPerValue = Json::array();
    Json mixedRows = Json::array();
    for (size_t row = 0; row < values.size(); ++row) {
        rowPerValue.push_back(elementWith(keys, values[row].json));
        Json mixed = Json::object();
        for (size_t key = 0; key < keys.size(); ++key)
            mixed[keys[key]] = values[(row + key) % values.size()].json;
        mixedRows.push_back(std::move(mixed));
    }
    std::vector<Reply> out {
        { "rows of every hostile value", rowPerValue },
        { "rows mixing hostile values", mixedRows },
    };
    const std::string_view objectKinds[] = { "null", "true", "a word", "-1", "2^64 - 1", "1e308", "3.5",
                                             "a text with NUL", "a 60,000-character text", "an empty list", "a list",
                                             "an object" };
    for (const auto& value : values) {
        if (std::find(std::begin(objectKinds), std::end(objectKinds), value.what) == std::end(objectKinds))
            continue;
        Json object = elementWith(keys, value.json);
        object["error"] = 0;
        object["list"] = Json::array({ object });
        out.push_back({ std::string("an object whose every field is ") + value.what, object });
    }
    Json elements = Json::array();
    for (const auto& element : elementValues())
        elements.push_back(element.json);
    out.push_back({ "a list of every kind of element", elements });
    return out;
}

// The replies built once, for tests that take one each (one test per reply
// keeps each within its time limit under the sanitizers).
inline const std::vector<Reply>& allReplies()
{
    static const std::vector<Reply> all = replies();
    return all;
}

// A test name for the reply at index: its description in letters and digits.
inline std::string replyName(std::size_t index)
{
    std::string name;
    bool upper = true;
    for (const char c : allReplies().at(index).what) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name + "_" + std::to_string(index);
}

} // namespace hostile
