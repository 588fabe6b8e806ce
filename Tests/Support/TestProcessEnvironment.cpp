// Linked into every test program: the tests run in an environment of their
// own, whatever the developer's shell holds.
// - No VELMORA_ variable: one left set for ./run (a data folder, a server
//   address) would override the defaults the tests read, and the settings
//   they give the programs they start.
// - No session bus: the credential store would keep the tests' secrets in
//   the desktop's keyring.
// - HOME is a temporary folder, removed at exit, so that whatever a test
//   leaves to the defaults (the data folder ~/.velmora) lands there.
// A process started by a test program (a death test run again, a program
// under test) finds the variable that marks this done and keeps what it was
// given.

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

extern char** environ;

namespace {

constexpr const char* kMarker = "VELMORA_TEST_HOME";

class TestProcessEnvironment {
public:
    TestProcessEnvironment()
    {
        if (std::getenv(kMarker))
            return;
        std::vector<std::string> names;
        for (char** entry = environ; *entry; ++entry) {
            const std::string assignment = *entry;
            if (assignment.rfind("VELMORA_", 0) == 0)
                names.push_back(assignment.substr(0, assignment.find('=')));
        }
        for (const auto& name : names)
            ::unsetenv(name.c_str());
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");

        std::string folder = (std::filesystem::temp_directory_path() / "velmora-test-home-XXXXXX").string();
        if (!::mkdtemp(folder.data()))
            return;
        m_home = folder;
        ::setenv("HOME", folder.c_str(), 1);
        ::setenv(kMarker, folder.c_str(), 1);
    }

    ~TestProcessEnvironment()
    {
        if (m_home.empty())
            return;
        std::error_code ec;
        std::filesystem::remove_all(m_home, ec);
    }

private:
    std::filesystem::path m_home;
};

const TestProcessEnvironment g_environment;

} // namespace
