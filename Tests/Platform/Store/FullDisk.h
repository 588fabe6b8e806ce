#pragma once
// A full disk as SQLite meets it, without filling one: while a FullDisk
// lives, a write that would make a database file or journal longer fails with
// SQLITE_FULL, and the shared-memory index of a WAL file cannot grow
// (SQLITE_IOERR_SHMSIZE: the first read of a WAL file whose index is not
// there yet fails so). Writes inside a file's length go through, as on a real
// full disk. It works through a file layer (FileLayer.h) in front of SQLite's own for
// every connection opened after install() or the first FullDisk of the
// process; it passes everything through while no FullDisk lives, so
// connections stay usable once the disk has room again.

#include "Tests/Platform/Store/FileLayer.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <atomic>
#include <string>

namespace fulldisk {

namespace detail {

inline std::atomic<int>& fullCount()
{
    static std::atomic<int> count { 0 };
    return count;
}

inline bool isFull() { return fullCount() > 0; }

inline sqlite3_int64 sizeOf(sqlite3_file* file)
{
    sqlite3_int64 size = 0;
    const auto real = filelayer::real(file);
    return real->pMethods->xFileSize(real, &size) == SQLITE_OK ? size : 0;
}

struct FullDiskHooks : filelayer::PassThrough {
    static constexpr const char* kLayerName = "velmora-test-full-disk";

    static int beforeWrite(sqlite3_file* f, int amount, sqlite3_int64 offset)
    {
        return isFull() && offset + amount > sizeOf(f) ? SQLITE_FULL : SQLITE_OK;
    }
    static int beforeTruncate(sqlite3_file* f, sqlite3_int64 size)
    {
        return isFull() && size > sizeOf(f) ? SQLITE_FULL : SQLITE_OK;
    }
    static int beforeShmMap(sqlite3_file* f, int region, int regionSize, int extend)
    {
        if (!isFull() || !extend)
            return SQLITE_OK;
        struct stat index {};
        const std::string indexName = std::string(filelayer::name(f)) + "-shm";
        const auto needed = static_cast<long long>(region + 1) * regionSize;
        return ::stat(indexName.c_str(), &index) != 0 || index.st_size < needed ? SQLITE_IOERR_SHMSIZE : SQLITE_OK;
    }
};

} // namespace detail

class FullDisk {
public:
    // Puts the layer in front for the connections opened from now on (a
    // FullDisk does it too): call it before opening one that is to meet a
    // full disk later.
    static void install() { filelayer::Layer<detail::FullDiskHooks>::install(); }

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
