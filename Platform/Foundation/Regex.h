#pragma once

#include <string_view>

namespace foundation {

// Whether the whole text matches the ECMAScript pattern. A pattern that does
// not compile, or a match too costly to finish, answers false.
bool regexFullMatch(std::string_view pattern, std::string_view text);

} // namespace foundation
