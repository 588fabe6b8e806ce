#pragma once
// Whole-file replacement that never leaves a half-written file behind: the
// bytes go to a temporary file in the same folder, are flushed to disk, and
// the temporary file is renamed over the target.

#include <filesystem>
#include <string_view>

namespace foundation {

// Returns false (and leaves any old file untouched) when any step fails.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace foundation
