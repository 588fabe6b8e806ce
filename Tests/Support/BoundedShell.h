#pragma once

#include <string>

namespace testsupport {

// Runs `command` with /bin/sh, as std::system does, in a process group of its
// own. One still running after the hang guard has its whole group ended, and
// the test fails with a line that names the command, instead of the hang
// holding the test program until ctest's limit. Returns std::system's status
// (for WIFEXITED and WEXITSTATUS); -1 when it did not start or was ended.
int runShellBounded(const std::string& command);

} // namespace testsupport
