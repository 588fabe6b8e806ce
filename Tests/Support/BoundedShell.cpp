/*
 * Starts the command under /bin/sh in a process group of its own, then polls waitpid every 10 ms
 * until it exits or the hang guard passes, and at that point kills the whole group.
 */
#include "Tests/Support/BoundedShell.h"
#include "Tests/Support/HangGuard.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace testsupport {

int runShellBounded(const std::string& command)
{
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Group 0 makes the shell the leader of a new group whose id is its pid, so kill(-pid) also
    // reaches the programs the shell starts.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    const char* argv[] = { "sh", "-c", command.c_str(), nullptr };
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/bin/sh", nullptr, &attributes, const_cast<char**>(argv), environ);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        ADD_FAILURE() << "could not start /bin/sh for: " << command;
        return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ADD_FAILURE() << "still running after the hang guard (" << kHangGuardSeconds
                          << " s), ended with its process group: " << command;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status;
}

} // namespace testsupport
