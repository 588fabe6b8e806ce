#pragma once
// What a kill leaves of a database, at every moment it could come, without
// killing anything: while a KillPoints lives, a file layer (FileLayer.h) in
// front of SQLite's own copies the database file and its journals before each
// write, truncation or removal of one of them (the files as a kill just then
// leaves them on disk). The shared-memory index is left out: the next
// connection makes it again from the log. The layer passes everything through
// while no KillPoints lives; it serves the connections opened after install()
// or the first KillPoints of the process.

#include "Tests/Platform/Store/FileLayer.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace killpoints {

// The database file and its journals by suffix ("", "-wal", "-journal"),
// with their bytes; a file that is not there is not in it.
using State = std::map<std::string, std::string>;

inline const char* const kSuffixes[] = { "", "-wal", "-journal" };

// Puts a state in the place of the database at path, without an index.
inline void restore(const State& state, const std::filesystem::path& path)
{
    std::error_code ignored;
    for (const char* suffix : { "", "-wal", "-shm", "-journal" })
        std::filesystem::remove(path.string() + suffix, ignored);
    for (const auto& [suffix, bytes] : state)
        std::ofstream(path.string() + suffix, std::ios::binary) << bytes;
}

namespace detail {

struct Recording {
    std::mutex mutex;
    // The database being watched; empty while no KillPoints lives.
    std::string path;
    std::vector<State> states;
    // The files open through the layer, by name: a file SQLite has open is
    // read through its own handle, as closing another descriptor of it
    // would drop the process's locks on it.
    std::multimap<std::string, sqlite3_file*> open;
};

inline Recording& recording()
{
    static Recording r;
    return r;
}

inline std::optional<std::string> readOpen(sqlite3_file* file)
{
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    if (size > 0 && file->pMethods->xRead(file, bytes.data(), static_cast<int>(size), 0) != SQLITE_OK)
        return std::nullopt;
    return bytes;
}

// With the recording's mutex held.
inline void record(Recording& r)
{
    State state;
    for (const char* suffix : kSuffixes) {
        const std::string name = r.path + suffix;
        if (const auto found = r.open.find(name); found != r.open.end()) {
            if (auto bytes = readOpen(found->second))
                state[suffix] = std::move(*bytes);
            continue;
        }
        std::error_code ec;
        if (!std::filesystem::exists(name, ec))
            continue;
        std::ifstream in(name, std::ios::binary);
        state[suffix] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    r.states.push_back(std::move(state));
}

// Before a change to the file of that name.
inline void aboutToChange(const char* name)
{
    auto& r = recording();
    std::lock_guard lock(r.mutex);
    if (r.path.empty() || !name)
        return;
    for (const char* suffix : kSuffixes) {
        if (r.path + suffix == name) {
            record(r);
            return;
        }
    }
}

struct KillPointHooks : filelayer::PassThrough {
    static constexpr const char* kLayerName = "velmora-test-kill-points";

    static int beforeWrite(sqlite3_file* f, int, sqlite3_int64)
    {
        aboutToChange(filelayer::name(f));
        return SQLITE_OK;
    }
    static int beforeTruncate(sqlite3_file* f, sqlite3_int64)
    {
        aboutToChange(filelayer::name(f));
        return SQLITE_OK;
    }
    static void beforeRemove(const char* name) { aboutToChange(name); }
    static void opened(sqlite3_file* f)
    {
        auto& r = recording();
        std::lock_guard lock(r.mutex);
        r.open.emplace(filelayer::name(f), filelayer::real(f));
    }
    static void closing(sqlite3_file* f)
    {
        auto& r = recording();
        std::lock_guard lock(r.mutex);
        for (auto it = r.open.begin(); it != r.open.end(); ++it) {
            if (it->second == filelayer::real(f)) {
                r.open.erase(it);
                return;
            }
        }
    }
};

} // namespace detail

class KillPoints {
public:
    // Puts the layer in front for the connections opened from now on.
    static void install() { filelayer::Layer<detail::KillPointHooks>::install(); }

    // Watches the database at path (as SQLite names it: an absolute path).
    explicit KillPoints(const std::filesystem::path& path)
    {
        install();
        auto& r = detail::recording();
        std::lock_guard lock(r.mutex);
        std::error_code ec;
        const auto absolute = std::filesystem::weakly_canonical(path, ec);
        r.path = (ec ? path : absolute).string();
        r.states.clear();
    }
    ~KillPoints()
    {
        auto& r = detail::recording();
        std::lock_guard lock(r.mutex);
        r.path.clear();
    }
    KillPoints(const KillPoints&) = delete;
    KillPoints& operator=(const KillPoints&) = delete;

    // Every state so far, in their order, and the files as they are now.
    std::vector<State> states() const
    {
        auto& r = detail::recording();
        std::lock_guard lock(r.mutex);
        auto states = r.states;
        detail::record(r);
        states.push_back(r.states.back());
        r.states.pop_back();
        return states;
    }
};

} // namespace killpoints
