/*
 * Gives each test a data directory of its own and a main run loop on a ManualClock set to
 * kStartTime, and TearDown undoes both.
 */
#include "Tests/Support/PlatformTest.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/Settings.h"

#include <random>
#include <string>

namespace testsupport {
namespace fs = std::filesystem;

TempDir::TempDir()
{
    std::random_device rd;
    for (;;) {
        // Draws random names until create_directory makes one that did not exist before, so no two
        // tests share a directory; ec keeps a failure from throwing.
        auto candidate = fs::temp_directory_path() / ("velmora-test-" + std::to_string(rd()));
        std::error_code ec;
        if (fs::create_directory(candidate, ec)) {
            m_path = candidate;
            break;
        }
    }
}

TempDir::~TempDir()
{
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

void PlatformTest::SetUp()
{
    m_dataDir = std::make_unique<TempDir>();
    foundation::Paths::setDataDir(m_dataDir->path());
    // Overrides go before reload, so no override from an earlier test stays in what is read.
    foundation::Settings::clearOverrides();
    foundation::Settings::reload();
    m_clock = std::make_shared<foundation::ManualClock>(kStartTime);
    loop().reset(m_clock);
}

void PlatformTest::TearDown()
{
    // Pending work is settled while this test's loop and directory still exist, before the clock
    // is replaced and the directory removed.
    testsupport::settle();
    loop().reset(std::make_shared<foundation::ManualClock>(kStartTime));
    foundation::Settings::clearOverrides();
    m_dataDir.reset();
}

} // namespace testsupport
