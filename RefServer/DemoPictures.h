#pragma once
// The pictures the demo server serves under "apps/demo/" for its demo rows:
// RefServer/DemoPictures, compiled in like the seed script.

#include <optional>
#include <string_view>

namespace refserver {

// The PNG bytes of the demo picture of this file name ("club1.png"), if there is one.
std::optional<std::string_view> demoPicture(std::string_view name);

} // namespace refserver
