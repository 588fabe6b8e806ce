#pragma once
// A file layer in front of SQLite's own, for tests that make the disk behave
// as it rarely does (full, killed mid-write). Layer<Hooks> passes every call
// through to the layer that was SQLite's default when it was first used, and
// asks Hooks before the calls a test may refuse or watch; Hooks derives from
// PassThrough and hides what it needs. Each Hooks is a layer of its own, so
// layers installed one after another stack.

#include <sqlite3.h>

#include <cstring>

namespace filelayer {

// A file opened through the layer: the real layer's file follows it in the
// same block.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    // The name SQLite opened it by (the database's, or "<database>-wal"...).
    char name[512];
};

inline sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
inline const char* name(sqlite3_file* file) { return reinterpret_cast<File*>(file)->name; }

// What a layer does where its hooks say nothing: SQLITE_OK lets the call through,
// another code is what the call returns instead.
struct PassThrough {
    static int beforeWrite(sqlite3_file*, int /*amount*/, sqlite3_int64 /*offset*/) { return SQLITE_OK; }
    static int beforeTruncate(sqlite3_file*, sqlite3_int64 /*size*/) { return SQLITE_OK; }
    // extend: whether the index may grow to hold the region.
    static int beforeShmMap(sqlite3_file*, int /*region*/, int /*regionSize*/, int /*extend*/) { return SQLITE_OK; }
    static void beforeRemove(const char* /*name*/) {}
    // A file with a name, opened; and any file about to be closed.
    static void opened(sqlite3_file*) {}
    static void closing(sqlite3_file*) {}
};

template <class Hooks>
class Layer {
public:
    // Puts the layer in front for the connections opened from now on.
    static void install()
    {
        static const bool installed = (sqlite3_vfs_register(&vfs(), 1), true);
        (void)installed;
    }

private:
    static sqlite3_vfs*& realVfs()
    {
        static sqlite3_vfs* vfs = nullptr;
        return vfs;
    }

    static int close(sqlite3_file* f)
    {
        Hooks::closing(f);
        return real(f)->pMethods->xClose(real(f));
    }
    static int read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
    {
        return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
    }
    static int write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
    {
        if (const int refused = Hooks::beforeWrite(f, amount, offset); refused != SQLITE_OK)
            return refused;
        return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size)
    {
        if (const int refused = Hooks::beforeTruncate(f, size); refused != SQLITE_OK)
            return refused;
        return real(f)->pMethods->xTruncate(real(f), size);
    }
    static int sync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
    static int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
    static int unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
    static int checkReservedLock(sqlite3_file* f, int* out)
    {
        return real(f)->pMethods->xCheckReservedLock(real(f), out);
    }
    static int fileControl(sqlite3_file* f, int op, void* arg)
    {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    }
    static int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int deviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
    static int shmMap(sqlite3_file* f, int region, int regionSize, int extend, void volatile** out)
    {
        if (const int refused = Hooks::beforeShmMap(f, region, regionSize, extend); refused != SQLITE_OK) {
            *out = nullptr;
            return refused;
        }
        return real(f)->pMethods->xShmMap(real(f), region, regionSize, extend, out);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags)
    {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
    static int shmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
    // No memory-mapped access: every read and write goes through the layer.
    static int fetch(sqlite3_file*, sqlite3_int64, int, void** out)
    {
        *out = nullptr;
        return SQLITE_OK;
    }
    static int unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    static const sqlite3_io_methods& methods()
    {
        static const sqlite3_io_methods methods {
            3, close, read, write, truncate, sync, fileSize, lock, unlock, checkReservedLock, fileControl, sectorSize,
            deviceCharacteristics, shmMap, shmLock, shmBarrier, shmUnmap, fetch, unfetch,
        };
        return methods;
    }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        auto* shim = reinterpret_cast<File*>(file);
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        shim->name[0] = '\0';
        if (name)
            std::strncat(shim->name, name, sizeof shim->name - 1);
        const int result = realVfs()->xOpen(realVfs(), name, shim->real, flags, outFlags);
        // SQLite closes a file whose methods are set, even after a failed open.
        shim->base.pMethods = shim->real->pMethods ? &methods() : nullptr;
        if (result == SQLITE_OK && name)
            Hooks::opened(file);
        return result;
    }
    static int remove(sqlite3_vfs*, const char* name, int syncDir)
    {
        Hooks::beforeRemove(name);
        return realVfs()->xDelete(realVfs(), name, syncDir);
    }
    static int access(sqlite3_vfs*, const char* name, int flags, int* out)
    {
        return realVfs()->xAccess(realVfs(), name, flags, out);
    }
    static int fullPathname(sqlite3_vfs*, const char* name, int size, char* out)
    {
        return realVfs()->xFullPathname(realVfs(), name, size, out);
    }

    static sqlite3_vfs& vfs()
    {
        static sqlite3_vfs shim = [] {
            realVfs() = sqlite3_vfs_find(nullptr);
            sqlite3_vfs copy = *realVfs();
            copy.szOsFile = static_cast<int>(sizeof(File)) + realVfs()->szOsFile;
            copy.zName = Hooks::kLayerName;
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
};

} // namespace filelayer
