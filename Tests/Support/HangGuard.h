#pragma once
// The one real-time limit of the tests. A test waits on the ManualClock for
// time-driven behaviour, and on a condition it names for work on other
// threads (a reply, a server's record, a thread's result); the real-time
// bound on such a wait only stops a hang from holding the run until ctest's
// timeout. It is not a measure of speed: a sanitized build beside two others
// on a busy machine still meets it, and a test that passes only because a
// short wait ran out is wrong (wait on the clock or on the condition that
// shows the thing did not happen).

#include "Platform/Foundation/RunLoop.h"

#include <chrono>
#include <functional>
#include <thread>

namespace testsupport {

inline constexpr double kHangGuardSeconds = 60.0;
// The same bound, for waits that take a duration.
inline constexpr std::chrono::milliseconds kHangGuard { static_cast<long long>(kHangGuardSeconds * 1000) };

// Pumps the main loop until no I/O is outstanding and no post is queued.
inline bool settle()
{
    return foundation::RunLoop::main().settle(kHangGuardSeconds);
}

// Pumps the main loop until pred() holds; returns pred().
inline bool runUntil(const std::function<bool()>& pred)
{
    return foundation::RunLoop::main().runUntil(pred, kHangGuardSeconds);
}

// Waits until pred() holds, for a condition that another thread makes true
// and the main loop plays no part in (a server's own threads, a socket);
// looks every millisecond and leaves the main loop alone. Returns pred().
inline bool waitUntil(const std::function<bool()>& pred)
{
    const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return pred();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace testsupport
