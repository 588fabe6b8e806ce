#pragma once
// The only way app code reads outside JSON. Wrong types read as missing,
// null reads as empty, nothing throws.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

using Json = nlohmann::json;

// Text of a value: strings as they are, numbers as decimal text (integers
// without a fraction), booleans "1"/"0"; null, lists, objects and missing give "".
std::string textOf(const Json& value);
std::string textOf(const Json& object, std::string_view key);
// For a field whose absence means something of its own (a page address left
// out means the default page): nothing when the object lacks the key (or is
// no object), otherwise textOf the value, so a null is "" as above.
std::optional<std::string> optionalTextOf(const Json& object, std::string_view key);
// A picture address as an image loader takes it: nothing for a null member
// (nothing is loaded, the view keeps its picture), a text as it is, and ""
// for anything else or a missing key (the placeholder shows).
std::optional<std::string> pictureAddressOf(const Json& object, std::string_view key);

// Whole numbers the way integerValue reads them: numbers truncate, text is
// read from its leading digits (after blanks and a sign), anything else is 0.
long long int64Of(const Json& value);
long long int64Of(const Json& object, std::string_view key);
int intOf(const Json& value);
int intOf(const Json& object, std::string_view key);

// Floating point the way doubleValue reads it; junk is 0.
double doubleOf(const Json& value);
double doubleOf(const Json& object, std::string_view key);

bool isList(const Json& value);
bool isObject(const Json& value);
// True when the object has the key with a non-null value.
bool has(const Json& object, std::string_view key);
// The member, or null when the value is no object or lacks the key.
const Json& member(const Json& object, std::string_view key);

// Deeper documents are hostile, not data: copying, printing or storing them
// recurses once per level and would overflow the stack.
inline constexpr int kMaxJsonDepth = 512;

// Parses text; a malformed text, or one nested deeper than kMaxJsonDepth
// lists and objects, gives a discarded value (never throws). The depth is
// checked while reading, before any value is built beyond the limit.
Json parseJson(std::string_view text);

// The depth of a value: 1 for a scalar or an empty list or object, one more
// for each level of lists and objects around it. Walks without recursion, so
// any value can be measured.
int jsonDepth(const Json& value);

// Leading-number readers of text, as integerValue and doubleValue read them.
long long integerValueOfText(std::string_view text);
double doubleValueOfText(std::string_view text);

} // namespace foundation
