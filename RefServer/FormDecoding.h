#pragma once
// Decoding of urlencoded text that keeps the order of the fields. Written
// here, apart from the client's encoder, so a shared mistake cannot hide.
// Malformed escapes are kept literally; nothing throws.

#include "RefServer/RecordedRequest.h"

#include <string>
#include <string_view>

namespace refserver {

std::string percentDecode(std::string_view text, bool plusIsSpace);
// "a=1&b=%E4%B8%AD" -> {{"a","1"},{"b","中"}}; a part without "=" is a field with an empty value.
Fields decodeUrlencoded(std::string_view text);
// The query of a request target ("/path?x=1") in order; empty when there is none.
Fields queryOfTarget(std::string_view target);

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates (ED A0 80), nothing past U+10FFFF.
bool isUtf8(std::string_view text);
// Text a field may hold: UTF-8 without NUL, which would cut the text short
// wherever it is read as a C string.
bool isFieldText(std::string_view text);
// Every name and value of the request's form fields and query is field text.
bool holdsOnlyText(const RecordedRequest& request);

} // namespace refserver
