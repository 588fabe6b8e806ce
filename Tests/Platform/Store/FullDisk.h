#pragma once
// A full disk as SQLite meets it, without filling one: while a FullDisk
// lives, a write that would make a database file or journal longer fails with
// SQLITE_FULL, and the shared-memory index of a WAL file cannot grow
// (SQLITE_IOERR_SHMSIZE: the first read of a WAL file whose index is not
// there yet fails so). Writes inside a file's length go through, as on a real
// full disk. It works through a file layer put in front of SQLite's own for
// every connection opened after install() or the first FullDisk of the
// process; it passes everything through while no FullDisk lives, so
// connections stay usable once the disk has room again.

#include <sqlite3.h>

#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <string>

namespace fulldisk {

namespace detail {

inline std::atomic<int>& fullCount()
{
    static std::atomic<int> count { 0 };
    return count;
}

inline bool isFull() { return fullCount() > 0; }

struct File {
    sqlite3_file base;
    sqlite3_file* real;
    // The database's name, for its index "<name>-shm".
    char name[512];
};

inline sqlite3_vfs*& realVfs()
{
    static sqlite3_vfs* vfs = nullptr;
    return vfs;
}

inline sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

inline sqlite3_int64 sizeOf(sqlite3_file* file)
{
    sqlite3_int64 size = 0;
    return real(file)->pMethods->xFileSize(real(file), &size) == SQLITE_OK ? size : 0;
}

inline int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
inline int read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
inline int write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    if (isFull() && offset + amount > sizeOf(f))
        return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
inline int truncate(sqlite3_file* f, sqlite3_int64 size)
{
    if (isFull() && size > sizeOf(f))
        return SQLITE_FULL;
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
    if (isFull() && extend) {
        struct stat index {};
        const std::string indexName = std::string(reinterpret_cast<File*>(f)->name) + "-shm";
        const auto needed = static_cast<long long>(region + 1) * regionSize;
        if (::stat(indexName.c_str(), &index) != 0 || index.st_size < needed) {
            *out = nullptr;
            return SQLITE_IOERR_SHMSIZE;
        }
    }
    return real(f)->pMethods->xShmMap(real(f), region, regionSize, extend, out);
}
inline int shmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
inline void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
inline int shmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
// No memory-mapped reads: every read goes through read().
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
    return result;
}

inline int remove(sqlite3_vfs*, const char* name, int syncDir) { return realVfs()->xDelete(realVfs(), name, syncDir); }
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
        copy.zName = "velmora-test-full-disk";
        copy.pNext = nullptr;
        copy.xOpen = open;
        copy.xDelete = remove;
        copy.xAccess = access;
        copy.xFullPathname = fullPathname;
        // The rest (libraries, randomness, sleep, time) takes no notice of the layer it is called through.
        return copy;
    }();
    return shim;
}

} // namespace detail

class FullDisk {
public:
    // Puts the layer in front for the connections opened from now on (a
    // FullDisk does it too): call it before opening one that is to meet a
    // full disk later.
    static void install()
    {
        static const bool installed = (sqlite3_vfs_register(&detail::vfs(), 1), true);
        (void)installed;
    }

    FullDisk()
    {
        install();
        ++detail::fullCount();
    }
    ~FullDisk() { --detail::fullCount(); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

} // namespace fulldisk
