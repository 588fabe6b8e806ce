#pragma once
// What a hostile server can put where a reply's field belongs, and where a
// reply's element belongs: the rows of the model tables that read replies.

#include "Platform/Foundation/Value.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <map>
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
    std::string body; // the reply as the server sends it
};

// The kinds of field value that also stand for a whole accepted object.
inline bool isObjectKind(std::string_view what)
{
    const std::string_view kinds[] = { "null", "true", "a word", "-1", "2^64 - 1", "1e308", "3.5",
                                       "a text with NUL", "a 60,000-character text", "an empty list", "a list",
                                       "an object" };
    return std::find(std::begin(kinds), std::end(kinds), what) != std::end(kinds);
}

// What each kind of hostile reply is, in order: rows that hold every hostile
// value (one value in every field of a row, and the values mixed across the
// fields), accepted objects whose every field is one value of a kind (the
// object also lists rows under "list"), and a list of every kind of element
// where rows belong. Naming them builds none: a reply is megabytes, and every
// test program names them all when it starts.
inline const std::vector<std::string>& replyDescriptions()
{
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out { "rows of every hostile value", "rows mixing hostile values" };
        for (const auto& value : fieldValues()) {
            if (isObjectKind(value.what))
                out.push_back(std::string("an object whose every field is ") + value.what);
        }
        out.push_back("a list of every kind of element");
        return out;
    }();
    return all;
}

inline std::size_t replyCount()
{
    return replyDescriptions().size();
}

inline foundation::Json buildReply(std::size_t index)
{
    using foundation::Json;
    const auto values = fieldValues();
    const auto& keys = replyKeys();
    if (index == 0 || index == 1) {
        Json rows = Json::array();
        for (size_t row = 0; row < values.size(); ++row) {
            if (index == 0) {
                rows.push_back(elementWith(keys, values[row].json));
                continue;
            }
            Json mixed = Json::object();
            for (size_t key = 0; key < keys.size(); ++key)
                mixed[keys[key]] = values[(row + key) % values.size()].json;
            rows.push_back(std::move(mixed));
        }
        return rows;
    }
    std::size_t objectIndex = 2;
    for (const auto& value : values) {
        if (!isObjectKind(value.what))
            continue;
        if (objectIndex++ != index)
            continue;
        Json object = elementWith(keys, value.json);
        object["error"] = 0;
        object["list"] = Json::array({ object });
        return object;
    }
    Json elements = Json::array();
    for (const auto& element : elementValues())
        elements.push_back(element.json);
    return elements;
}

// The reply at index, built and serialised once, when a test first asks for it
// (one test per reply keeps each within its time limit under the sanitizers).
inline const Reply& replyAt(std::size_t index)
{
    static std::map<std::size_t, Reply> built;
    auto found = built.find(index);
    if (found == built.end()) {
        foundation::Json json = buildReply(index);
        std::string body = json.dump();
        found = built.emplace(index, Reply { replyDescriptions().at(index), std::move(json), std::move(body) }).first;
    }
    return found->second;
}

// A test name for the reply at index: its description in letters and digits.
inline std::string replyName(std::size_t index)
{
    std::string name;
    bool upper = true;
    for (const char c : replyDescriptions().at(index)) {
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
