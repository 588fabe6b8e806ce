// A headless run of the program against the reference server program: the
// demo student signs in, adds the study hub's tile in the column customiser,
// opens the timetable and adds a course in Wednesday's fifth period; the
// dump shows its block on the grid.

#include "Tests/Support/DemoRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class TimetableScript : public ::testing::Test {
protected:
    void SetUp() override { freshData(); }

    // A fresh data folder of a student who has seen the guide pages and the introductions.
    void freshData()
    {
        fs::remove_all(m_demo.data());
        m_demo.writePreferences();
    }

    testsupport::DemoRun m_demo;
};

TEST_F(TimetableScript, ACourseAddedInAnEmptyCellShowsAsItsBlock)
{
    ASSERT_TRUE(m_demo.startServer()) << "the reference server program did not start";

    // The demo server may offer an update; its alert comes at the start and again back on the home screen.
    const std::string closeUpdate = m_demo.closeStartAlert();
    ASSERT_FALSE(HasFailure());

    freshData();
    const auto outcome = m_demo.run("wait 4\n" + closeUpdate
                                 + "tap picture:loveSchool\n"
                                 + testsupport::kSignInThroughLoginPopup
                                 + "tap picture:moreLM\n"
                                   "tap 学霸控\n"
                                   "wait 1\n"
                                   "tap 完成\n"
                                   "wait 1\n"
                                   "tap picture:BACK\n"
                                   "wait 1\n"
                                 + closeUpdate
                                 + "tap picture:xueba\n"
                                   "wait 1\n"
                                   "tap 课程表\n"
                                   "wait 1\n"
                                   "tap tag:3005\n"
                                   "wait 1\n"
                                   "tap 课程名称\n"
                                   "type 线性代数\n"
                                   "tap 上课地点\n"
                                   "type 教学楼 B-201\n"
                                   "tap 节数\n"
                                   "tap 2\n"
                                   "tap 周数\n"
                                   "wait 1\n"
                                   "tap 单周\n"
                                   "tap 确定\n"
                                   "wait 1\n"
                                   "tap 添加课程\n"
                                   "wait 1\n"
                                   "stack\n"
                                   "dump\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err << outcome.out;
    const auto stackEnd = outcome.out.find("Window (");
    const auto stack = outcome.out.substr(0, stackEnd);
    EXPECT_NE(stack.find("XueBaViewController\nCurriculumViewController\n"), std::string::npos) << stack;
    EXPECT_EQ(stack.find("SettingCurriculumController"), std::string::npos) << stack;

    const auto dump = outcome.out.substr(stackEnd);
    const auto scroll = dump.find("ScrollView (0, 40, 320, ");
    ASSERT_NE(scroll, std::string::npos) << dump;
    const auto block = dump.find("CustomBlockView (106, 240, 42, 120)", scroll);
    ASSERT_NE(block, std::string::npos) << dump;
    EXPECT_NE(dump.find("\"线性代数\"", block), std::string::npos);

    // The course is in the device's own timetable.
    const auto rows = testsupport::readFile(m_demo.data() / "Documents" / "voice.sqlite");
    EXPECT_NE(rows.find("教学楼 B-201"), std::string::npos);
}

} // namespace
