#include "Platform/Foundation/Paths.h"

#include <cstdlib>
#include <mutex>

#ifndef VELMORA_RESOURCES_DIR
#define VELMORA_RESOURCES_DIR "Resources"
#endif

namespace foundation {
namespace fs = std::filesystem;

namespace {
std::mutex g_mutex;
fs::path g_dataDir;

fs::path defaultDataDir()
{
    if (const char* env = std::getenv("VELMORA_HOME"); env && *env)
        return env;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".velmora";
    return fs::temp_directory_path() / "velmora";
}

void ensureLayout(const fs::path& dir)
{
    std::error_code ec;
    fs::create_directories(dir / "Documents", ec);
    fs::create_directories(dir / "Library" / "Preferences", ec);
}
}

void Paths::setDataDir(const fs::path& dir)
{
    std::lock_guard lock(g_mutex);
    g_dataDir = dir;
    ensureLayout(g_dataDir);
}

fs::path Paths::dataDir()
{
    std::lock_guard lock(g_mutex);
    if (g_dataDir.empty()) {
        g_dataDir = defaultDataDir();
        ensureLayout(g_dataDir);
    }
    return g_dataDir;
}

fs::path Paths::documentsDir() { return dataDir() / "Documents"; }
fs::path Paths::preferencesDir() { return dataDir() / "Library" / "Preferences"; }
fs::path Paths::documentPath(const std::string& name) { return documentsDir() / name; }

fs::path Paths::resourcesDir()
{
    if (const char* env = std::getenv("VELMORA_RESOURCES"); env && *env)
        return env;
    return VELMORA_RESOURCES_DIR;
}

fs::path Paths::resourcePath(const std::string& name) { return resourcesDir() / name; }

} // namespace foundation
