#pragma once
// Where the app keeps its files. The data directory stands for the app's
// sandbox: Documents/ and Library/Preferences/ live below it.

#include <filesystem>
#include <string>

namespace foundation {

class Paths {
public:
    // --data-dir, else VELMORA_HOME, else ~/.velmora. Creates the folders.
    static void setDataDir(const std::filesystem::path& dir);
    static std::filesystem::path dataDir();
    static std::filesystem::path documentsDir();
    static std::filesystem::path preferencesDir();
    static std::filesystem::path documentPath(const std::string& name);
    // Bundle resources: VELMORA_RESOURCES, else the build's Resources folder.
    static std::filesystem::path resourcesDir();
    static std::filesystem::path resourcePath(const std::string& name);
};

} // namespace foundation
