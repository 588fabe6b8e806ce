#pragma once
// The app's files hold a student's personal data (profile, codes, pictures):
// no other account on the machine reads them. Folders are 0700, files 0600.

#include <filesystem>

namespace foundation {

// Every file and folder the process creates from now on is private to its
// owner (the process umask). Call once at program start, before any file is made.
void createFilesPrivately();

// Makes an existing tree private: folders 0700, files lose every group and
// other bit. Only walks the tree when its root is not private yet (a folder
// an older build or another program made), so a start costs one stat.
void makePrivate(const std::filesystem::path& root);

} // namespace foundation
