/*
 * Keeps the app name and the data folder in process-wide state under one mutex, choosing the data
 * folder on first use and creating its Documents and Library/Preferences subfolders. Every change
 * bumps a generation counter that callers can compare to notice a new name or folder. Resources
 * come from an environment variable named after the app, or else from the bundle folder.
 */
#include "Platform/Foundation/Paths.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>

// The bundle's resources folder, which the build names.
#ifndef BUNDLE_RESOURCES_DIR
#define BUNDLE_RESOURCES_DIR "Resources"
#endif

namespace foundation {
namespace fs = std::filesystem;

namespace {
std::mutex g_mutex;
fs::path g_dataDir;
std::string g_appName = "app";
std::atomic<std::uint64_t> g_generation { 0 };

fs::path defaultDataDir(const std::string& name, const std::string& environmentPrefix)
{
    // With app name "app": APP_HOME wins, then ~/.app under HOME, then app in the temp folder;
    // empty variables count as unset.
    if (const char* env = std::getenv((environmentPrefix + "HOME").c_str()); env && *env)
        return env;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ("." + name);
    return fs::temp_directory_path() / name;
}

void ensureLayout(const fs::path& dir)
{
    // Failures are ignored; the path is kept either way.
    std::error_code ec;
    fs::create_directories(dir / "Documents", ec);
    fs::create_directories(dir / "Library" / "Preferences", ec);
}
}

void Paths::setAppName(const std::string& name)
{
    std::lock_guard lock(g_mutex);
    g_appName = name;
    ++g_generation;
}

std::string Paths::appName()
{
    std::lock_guard lock(g_mutex);
    return g_appName;
}

std::string Paths::environmentPrefix()
{
    std::string prefix = appName();
    // Upper-cases byte by byte, so "myApp" gives "MYAPP_".
    for (char& c : prefix)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return prefix + "_";
}

void Paths::setDataDir(const fs::path& dir)
{
    std::lock_guard lock(g_mutex);
    g_dataDir = dir;
    ensureLayout(g_dataDir);
    ++g_generation;
}

fs::path Paths::dataDir()
{
    // Taken before the lock: both lock it too.
    const std::string name = appName();
    const std::string prefix = environmentPrefix();
    std::lock_guard lock(g_mutex);
    if (g_dataDir.empty()) {
        g_dataDir = defaultDataDir(name, prefix);
        ensureLayout(g_dataDir);
        // The default is chosen once and kept; later changes to HOME do not move it, only
        // setDataDir does.
        ++g_generation;
    }
    return g_dataDir;
}

std::uint64_t Paths::generation()
{
    return g_generation.load();
}

fs::path Paths::documentsDir() { return dataDir() / "Documents"; }
fs::path Paths::preferencesDir() { return dataDir() / "Library" / "Preferences"; }
fs::path Paths::documentPath(const std::string& name) { return documentsDir() / name; }

fs::path Paths::resourcesDir()
{
    if (const char* env = std::getenv((environmentPrefix() + "RESOURCES").c_str()); env && *env)
        return env;
    return BUNDLE_RESOURCES_DIR;
}

fs::path Paths::resourcePath(const std::string& name) { return resourcesDir() / name; }

} // namespace foundation
