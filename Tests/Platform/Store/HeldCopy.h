#pragma once
// A copy of a log back into its file that does not end, as on a slow disk,
// without one: while a HeldCopy lives, a write to its database file from
// another thread than the one that made it waits until it goes (or the hang
// guard ends the wait, which it then reports, and lets every write through).
// In WAL mode only a copy writes the database file, so the global queue's
// copy stops at its first page, with everything it holds. It works through a
// file layer (FileLayer.h) in front of SQLite's own for every connection
// opened after install() or the first HeldCopy of the process.

#include "Tests/Platform/Store/FileLayer.h"
#include "Tests/Support/HangGuard.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace heldcopy {

namespace detail {

struct Hold {
    std::mutex mutex;
    std::condition_variable changed;
    std::filesystem::path file; // empty while no HeldCopy lives
    std::thread::id holder;
    bool waiting { false };
    bool outwaited { false };
};

inline Hold& hold()
{
    static Hold held;
    return held;
}

struct HeldCopyHooks : filelayer::PassThrough {
    static constexpr const char* kLayerName = "velmora-test-held-copy";

    static int beforeWrite(sqlite3_file* f, int, sqlite3_int64)
    {
        auto& held = hold();
        std::unique_lock lock(held.mutex);
        if (held.file.empty() || held.outwaited
            || std::filesystem::path(filelayer::name(f)).filename() != held.file.filename()
            || std::this_thread::get_id() == held.holder)
            return SQLITE_OK;
        held.waiting = true;
        held.changed.notify_all();
        if (!held.changed.wait_for(lock, testsupport::kHangGuard, [&] { return held.file.empty(); }))
            held.outwaited = true;
        held.waiting = false;
        return SQLITE_OK;
    }
};

} // namespace detail

class HeldCopy {
public:
    // Puts the layer in front for the connections opened from now on.
    static void install() { filelayer::Layer<detail::HeldCopyHooks>::install(); }

    explicit HeldCopy(const std::filesystem::path& database)
    {
        install();
        auto& held = detail::hold();
        std::lock_guard lock(held.mutex);
        held.file = database;
        held.holder = std::this_thread::get_id();
        held.outwaited = false;
    }
    ~HeldCopy() { release(); }
    HeldCopy(const HeldCopy&) = delete;
    HeldCopy& operator=(const HeldCopy&) = delete;

    // Until a write waits; false if none did within the hang guard.
    bool waitForACopy()
    {
        auto& held = detail::hold();
        std::unique_lock lock(held.mutex);
        return held.changed.wait_for(lock, testsupport::kHangGuard, [&] { return held.waiting; });
    }

    // A write waits now, and none has stopped waiting at the hang guard:
    // whatever the copy holds has been held all along.
    bool stillHolds()
    {
        auto& held = detail::hold();
        std::lock_guard lock(held.mutex);
        return held.waiting && !held.outwaited;
    }

    void release()
    {
        auto& held = detail::hold();
        std::lock_guard lock(held.mutex);
        held.file.clear();
        held.changed.notify_all();
    }
};

} // namespace heldcopy
