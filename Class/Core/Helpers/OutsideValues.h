#pragma once
// Values that come from outside the app (the student profile as the server
// sends it, the last push payload) share a budget of their own in the user
// defaults. A hostile reply can then never fill the preferences file and
// leave the app's own values (search history, the chosen school) no room:
// outside values together stay far below the file's limit.
//
// Sizes are what the file holds (UserDefaults::fileBytesOf), so texts that
// grow when written (markup escaped) are counted at their real cost.

#include "Platform/Foundation/Value.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace OutsideValues {

// One value.
inline constexpr size_t kMaxValueBytes = 64 * 1024;
// All outside values together.
inline constexpr size_t kMaxTotalBytes = 1024 * 1024;

// Whether storing these values (key to new value; null for a key that is
// removed) keeps every outside value and their sum within budget, counting
// the outside values already stored under other keys. Logs the refusal,
// naming what and the key, never the value.
bool fit(const std::map<std::string, foundation::Json>& replacing, std::string_view what);

} // namespace OutsideValues
