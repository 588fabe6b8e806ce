#pragma once
// Where the app keeps its files. The data directory stands for the app's
// sandbox: Documents/ and Library/Preferences/ live below it.

#include <cstdint>
#include <filesystem>
#include <string>

namespace foundation {

class Paths {
public:
    // The app's name, given by the app at start (before anything reads a
    // path or a setting). The data folder is ~/.<name>, or <NAME>_HOME; the
    // settings and user defaults files and the settings' environment
    // variables are named after it too. "app" until the app gives one.
    static void setAppName(const std::string& name);
    static std::string appName();
    // appName() in capitals: the prefix of the environment variables.
    static std::string environmentPrefix();

    // The directory given here, else <NAME>_HOME, else ~/.<name>. Creates the folders.
    static void setDataDir(const std::filesystem::path& dir);
    static std::filesystem::path dataDir();
    static std::filesystem::path documentsDir();
    static std::filesystem::path preferencesDir();
    static std::filesystem::path documentPath(const std::string& name);
    // Changes whenever the app's name or the data directory does: what is
    // worked out from them can be kept until then.
    static std::uint64_t generation();
    // Bundle resources: <NAME>_RESOURCES, else the build's Resources folder.
    static std::filesystem::path resourcesDir();
    static std::filesystem::path resourcePath(const std::string& name);
};

} // namespace foundation
