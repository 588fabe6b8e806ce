// A damaged or read-only voice.sqlite: the timetable shows what it can read
// (nothing, when the file does not read) and the first save says "保存失败",
// as the student always saw it; the file is moved aside then, so once the
// timetable is opened again courses can be added.

#include "Tests/Curriculum/TimetableTest.h"

#include "Platform/Foundation/Paths.h"
#include "Tests/Platform/Store/FileDamage.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using timetabletest::TimetableTest;

struct TimetableDamage {
    const char* name;
    void (*damage)(const std::filesystem::path&);
    bool storedCourseShown;
};

void PrintTo(const TimetableDamage& c, std::ostream* os) { *os << c.name; }

class DamagedTimetableTest : public TimetableTest, public ::testing::WithParamInterface<TimetableDamage> {
protected:
    static std::filesystem::path voicePath() { return foundation::Paths::documentPath(SDBManager::kFileName); }

    static std::vector<std::string> movedAside() { return filedamage::movedAside(voicePath()); }
};

TEST_P(DamagedTimetableTest, TheFirstSaveFailsAndAfterReopeningCoursesAreAddedAgain)
{
    signIn();
    store({ course(2, "3,4", "1", "Stored") });
    SDBManager::defaultDBManager()->close();
    GetParam().damage(voicePath());

    auto timetable = openTimetable();
    EXPECT_EQ(blockTitles(*timetable),
              GetParam().storedCourseShown ? std::vector<std::string> { "Stored" } : std::vector<std::string> {});
    addCourse("First try");
    EXPECT_EQ(visibleAlert(), "提示|保存失败|确定");
    ASSERT_TRUE(tapAlert("确定"));
    EXPECT_EQ(movedAside().size(), 1u);

    ASSERT_TRUE(tapPicture("BACK"));
    settle();
    ASSERT_EQ(top<CurriculumViewController>(), timetable);
    ASSERT_TRUE(tapPicture("BACK"));
    settle();
    timetable = openTimetable();
    EXPECT_TRUE(timetable->blocks().empty());
    addCourse("Second try");
    EXPECT_EQ(visibleAlert(), "");
    ASSERT_EQ(top<CurriculumViewController>(), timetable);
    EXPECT_EQ(blockTitles(*timetable), std::vector<std::string> { "Second try" });
    EXPECT_EQ(allRows().size(), 25u);
    EXPECT_EQ(movedAside().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedTimetableTest,
    ::testing::Values(TimetableDamage { "Garbage", filedamage::writeGarbage, false },
                      TimetableDamage { "EverySeventhByteFlipped", filedamage::flipEverySeventhByteAfterFirstPage,
                                        false },
                      TimetableDamage { "PageThreeZeroed", filedamage::zeroPageThree, true },
                      TimetableDamage { "ReadOnlyFormat", filedamage::markReadOnlyFormat, true }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
