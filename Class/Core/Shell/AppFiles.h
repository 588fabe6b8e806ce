#pragma once
// Every file below the data folder that the app replaces whole, in one list:
// the platform's (the preferences, the credential store and its key, the
// cached pictures), the dialer's record and the app's own. AppSettings::start
// gives it to the platform: a start removes the temporary files that killed
// writes of these left, and nothing else, and a file below the data folder
// that is not on it cannot be replaced. A new file replaced whole joins it here.

#include "Platform/Foundation/ReplacedFiles.h"

#include <vector>

namespace AppFiles {

// The home screen's columns, in Documents: named here, as the home screen
// lies above this list.
inline constexpr const char* kColumnArchive = "column.archiv17";

// In the current data folder.
std::vector<foundation::ReplacedFile> replacedWhole();

} // namespace AppFiles
