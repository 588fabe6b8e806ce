// The headless tour of ./run: the parts of Tools/demo-tour joined in name
// order, run by this build's program against the reference servers, in a
// data folder of its own set up as Tools/run-demo sets up the tour's. A part
// that cannot reach its screen, or a screenshot whose screen the audit finds
// fault with (apart from the table of intended findings), fails the test.

#include "Tests/Support/DemoRun.h"

#include "Platform/Store/Database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource { VELMORA_SOURCE_DIR };

std::string replaced(std::string text, const std::string& what, const std::string& with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The tour as Tools/run-demo joins it, with its placeholders filled in.
std::string tourScript(const fs::path& shots)
{
    std::vector<fs::path> parts;
    for (const auto& entry : fs::directory_iterator(kSource / "Tools" / "demo-tour"))
        if (entry.path().extension() == ".script")
            parts.push_back(entry.path());
    std::sort(parts.begin(), parts.end());
    std::string script;
    for (const auto& part : parts)
        script += replaced(replaced(testsupport::readFile(part), "@SHOTS@", shots.string()), "@CODE@", "123456");
    return script;
}

class DemoTour : public ::testing::Test {
protected:
    // The tour's data folder as Tools/run-demo prepares it: the demo
    // student's timetable and the demo photo library, and the camera that
    // sees the PC dialer's code.
    void prepareData()
    {
        const fs::path documents = m_demo.data() / "Documents";
        fs::create_directories(documents);
        auto opened = store::Database::open(documents / "voice.sqlite");
        ASSERT_TRUE(opened.db) << opened.error;
        ASSERT_TRUE(opened.db->exec(testsupport::readFile(kSource / "Tools" / "demo-timetable.sql")))
            << opened.db->lastError();
        fs::create_directories(m_demo.data() / "Photos");
        for (const auto& photo : fs::directory_iterator(kSource / "Resources" / "DemoPhotos"))
            if (photo.path().extension() == ".png")
                fs::copy_file(photo.path(), m_demo.data() / "Photos" / photo.path().filename());
        std::ofstream(m_demo.data() / "velmora.conf")
            << "CAMERA_IMAGE=" << m_demo.pcCodePicture().string() << "\n"
            << "AUDIT_INTENDED=" << (kSource / "Tests" / "App" / "intended-audit-findings.txt").string() << "\n";
    }

    testsupport::DemoRun m_demo;
};

TEST_F(DemoTour, EveryPartReachesItsScreensAndEveryScreenshotPassesTheAudit)
{
    ASSERT_TRUE(m_demo.startServer()) << "the reference server program did not start";
    ASSERT_TRUE(m_demo.startWifiPeers()) << "the authentication server program did not start";
    prepareData();
    ASSERT_FALSE(HasFailure());
    const fs::path shots = m_demo.work() / "screenshots";
    fs::create_directories(shots);
    const std::string script = tourScript(shots);

    const auto outcome = m_demo.run(script);
    EXPECT_EQ(outcome.status, 0) << outcome.err << "\n" << outcome.out;

    // Every screenshot the parts name was written.
    const std::regex shot("screenshot @SHOTS@/([^\\s]+)");
    std::string parts;
    for (const auto& entry : fs::directory_iterator(kSource / "Tools" / "demo-tour"))
        parts += testsupport::readFile(entry.path());
    for (auto it = std::sregex_iterator(parts.begin(), parts.end(), shot); it != std::sregex_iterator(); ++it)
        EXPECT_TRUE(fs::exists(shots / (*it)[1].str())) << (*it)[1].str();
}

} // namespace
