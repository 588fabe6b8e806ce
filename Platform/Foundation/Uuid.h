#pragma once

#include <string>

namespace foundation {

// A new random UUID in upper-case text, "8-4-4-4-12" hex digits.
std::string makeUuidString();

} // namespace foundation
