#pragma once
// How long statements waited for a busy file, without waiting: SQLite's busy
// handler sleeps through the file layer's sleep, and while a BusyWaits
// lives, a layer in front of SQLite's own adds up what each sleep asked for
// and returns at once. A busy timeout of seconds then passes in no time and
// a test reads how much of it was waited. The layer passes everything
// through while no BusyWaits lives; it serves the connections opened after
// install() or the first BusyWaits of the process.

#include <sqlite3.h>

#include <atomic>

namespace busywaits {

namespace detail {

inline std::atomic<long long>& waitedMicroseconds()
{
    static std::atomic<long long> total { 0 };
    return total;
}

inline std::atomic<int>& counting()
{
    static std::atomic<int> count { 0 };
    return count;
}

inline sqlite3_vfs*& realVfs()
{
    static sqlite3_vfs* vfs = nullptr;
    return vfs;
}

inline int sleep(sqlite3_vfs*, int microseconds)
{
    if (counting() == 0)
        return realVfs()->xSleep(realVfs(), microseconds);
    waitedMicroseconds() += microseconds;
    return microseconds;
}

inline sqlite3_vfs& vfs()
{
    static sqlite3_vfs shim = [] {
        realVfs() = sqlite3_vfs_find(nullptr);
        // Everything but the sleep is the real layer's own, which reads its
        // own data through the copy.
        sqlite3_vfs copy = *realVfs();
        copy.zName = "velmora-test-busy-waits";
        copy.pNext = nullptr;
        copy.xSleep = sleep;
        return copy;
    }();
    return shim;
}

} // namespace detail

class BusyWaits {
public:
    static void install()
    {
        static const bool installed = (sqlite3_vfs_register(&detail::vfs(), 1), true);
        (void)installed;
    }

    BusyWaits()
    {
        install();
        ++detail::counting();
    }
    ~BusyWaits() { --detail::counting(); }
    BusyWaits(const BusyWaits&) = delete;
    BusyWaits& operator=(const BusyWaits&) = delete;

    // Seconds waited for busy files since the last call (or since the start).
    double waited()
    {
        return static_cast<double>(detail::waitedMicroseconds().exchange(0)) / 1e6;
    }
};

} // namespace busywaits
