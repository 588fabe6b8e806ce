#pragma once
// What a kill leaves of a database, at every moment it could come, without
// killing anything: while a KillPoints lives, a file layer in front of
// SQLite's own copies the database file and its journals before each write,
// truncation or removal of one of them (the files as a kill just then leaves
// them on disk). The shared-memory index is left out: the next connection
// makes it again from the log. The layer passes everything through while no
// KillPoints lives; it serves the connections opened after install() or the
// first KillPoints of the process.

#include <sqlite3.h>

#include <cstring>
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

struct File {
    sqlite3_file base;
    sqlite3_file* real;
    char name[512];
};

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

inline sqlite3_vfs*& realVfs()
{
    static sqlite3_vfs* vfs = nullptr;
    return vfs;
}

inline sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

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

inline int close(sqlite3_file* f)
{
    {
        auto& r = recording();
        std::lock_guard lock(r.mutex);
        for (auto it = r.open.begin(); it != r.open.end(); ++it) {
            if (it->second == real(f)) {
                r.open.erase(it);
                break;
            }
        }
    }
    return real(f)->pMethods->xClose(real(f));
}
inline int read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
inline int write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    aboutToChange(reinterpret_cast<File*>(f)->name);
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
inline int truncate(sqlite3_file* f, sqlite3_int64 size)
{
    aboutToChange(reinterpret_cast<File*>(f)->name);
    return real(f)->pMethods->xTruncate(real(f), size);
}
inline int sync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
inline int fileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
inline int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
inline int unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
inline int checkReservedLock(sqlite3_file* f, int* out)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
inline int fileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
inline int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
inline int deviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
inline int shmMap(sqlite3_file* f, int region, int regionSize, int extend, void volatile** out)
{
    return real(f)->pMethods->xShmMap(real(f), region, regionSize, extend, out);
}
inline int shmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
inline void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
inline int shmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
// No memory-mapped access: every write goes through write().
inline int fetch(sqlite3_file*, sqlite3_int64, int, void** out)
{
    *out = nullptr;
    return SQLITE_OK;
}
inline int unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

inline const sqlite3_io_methods& methods()
{
    static const sqlite3_io_methods methods {
        3, close, read, write, truncate, sync, fileSize, lock, unlock, checkReservedLock, fileControl, sectorSize,
        deviceCharacteristics, shmMap, shmLock, shmBarrier, shmUnmap, fetch, unfetch,
    };
    return methods;
}

inline int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* shim = reinterpret_cast<File*>(file);
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    shim->name[0] = '\0';
    if (name)
        std::strncat(shim->name, name, sizeof shim->name - 1);
    const int result = realVfs()->xOpen(realVfs(), name, shim->real, flags, outFlags);
    // SQLite closes a file whose methods are set, even after a failed open.
    shim->base.pMethods = shim->real->pMethods ? &methods() : nullptr;
    if (result == SQLITE_OK && name) {
        auto& r = recording();
        std::lock_guard lock(r.mutex);
        r.open.emplace(shim->name, shim->real);
    }
    return result;
}

inline int remove(sqlite3_vfs*, const char* name, int syncDir)
{
    aboutToChange(name);
    return realVfs()->xDelete(realVfs(), name, syncDir);
}
inline int access(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return realVfs()->xAccess(realVfs(), name, flags, out);
}
inline int fullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return realVfs()->xFullPathname(realVfs(), name, size, out);
}

inline sqlite3_vfs& vfs()
{
    static sqlite3_vfs shim = [] {
        realVfs() = sqlite3_vfs_find(nullptr);
        sqlite3_vfs copy = *realVfs();
        copy.szOsFile = static_cast<int>(sizeof(File)) + realVfs()->szOsFile;
        copy.zName = "velmora-test-kill-points";
        copy.pNext = nullptr;
        copy.xOpen = open;
        copy.xDelete = remove;
        copy.xAccess = access;
        copy.xFullPathname = fullPathname;
        return copy;
    }();
    return shim;
}

} // namespace detail

class KillPoints {
public:
    // Puts the layer in front for the connections opened from now on.
    static void install()
    {
        static const bool installed = (sqlite3_vfs_register(&detail::vfs(), 1), true);
        (void)installed;
    }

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
