#pragma once
// Base fixture: a fresh data directory, the main run loop on a ManualClock,
// and no setting overrides left from another test. Waits in real time are
// bounded by kHangGuardSeconds (HangGuard.h) alone.

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/RunLoop.h"
#include "Tests/Support/HangGuard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace testsupport {

// A temporary directory removed when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

class PlatformTest : public ::testing::Test {
protected:
    // 2015-12-13 09:46:40 UTC: a fixed start for every test.
    static constexpr double kStartTime = 1450000000.0;

    void SetUp() override;
    void TearDown() override;

    foundation::RunLoop& loop() { return foundation::RunLoop::main(); }
    foundation::ManualClock& clock() { return *m_clock; }
    void advance(double seconds) { loop().advance(seconds); }
    const std::filesystem::path& dataDir() const { return m_dataDir->path(); }

private:
    std::shared_ptr<foundation::ManualClock> m_clock;
    std::unique_ptr<TempDir> m_dataDir;
};

} // namespace testsupport
