// voice.sqlite held by another connection, or on a full disk, is no damaged
// file: the save fails with "保存失败" and the file stays where it is, with its
// courses. Once it is free, the timetable opened again shows them and saves,
// and so does the editor that stayed open with its course.

#include "Tests/Curriculum/TimetableTest.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/Settings.h"
#include "Tests/Platform/Store/FileDamage.h"
#include "Tests/Platform/Store/FullDisk.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using timetabletest::TimetableTest;

struct Obstacle {
    const char* name;
    // Makes the file busy, or the disk full, while what it returns lives.
    std::shared_ptr<void> (*begin)(const std::filesystem::path&);
    bool storedCourseShown; // while it lasts
};

void PrintTo(const Obstacle& c, std::ostream* os) { *os << c.name; }

// Another process in the middle of a write: nothing else reads or writes the file.
std::shared_ptr<void> holdTheFile(const std::filesystem::path& path)
{
    auto opened = store::Database::open(path);
    EXPECT_TRUE(opened) << opened.error;
    std::shared_ptr<store::Database> holder = std::move(opened.db);
    // Closing the connection rolls the transaction back.
    EXPECT_TRUE(holder && holder->exec("BEGIN EXCLUSIVE"));
    return holder;
}

std::shared_ptr<void> fillTheDisk(const std::filesystem::path&) { return std::make_shared<fulldisk::FullDisk>(); }

class BusyOrFullTimetableTest : public TimetableTest, public ::testing::WithParamInterface<Obstacle> {
protected:
    static std::filesystem::path voicePath() { return foundation::Paths::documentPath(SDBManager::kFileName); }
};

TEST_P(BusyOrFullTimetableTest, TheSaveFailsTheFileStaysAndOnceFreeTheTimetableGoesOn)
{
    // The busy timeout is a few seconds; a tenth keeps the test short.
    foundation::Settings::set("DATABASE_BUSY_TIMEOUT", "0.1");
    signIn();
    store({ course(2, "3,4", "1", "Stored") });
    SDBManager::defaultDBManager()->close();
    const auto file = store::fileIdentity(voicePath());

    {
        const auto obstacle = GetParam().begin(voicePath());
        auto timetable = openTimetable();
        EXPECT_EQ(blockTitles(*timetable), GetParam().storedCourseShown ? std::vector<std::string> { "Stored" }
                                                                        : std::vector<std::string> {});
        addCourse("First try");
        EXPECT_EQ(visibleAlert(), "提示|保存失败|确定");
        ASSERT_TRUE(tapAlert("确定"));
        ASSERT_TRUE(tapPicture("BACK"));
        settle();
        ASSERT_TRUE(tapPicture("BACK"));
        settle();
    }
    EXPECT_THAT(filedamage::movedAside(voicePath()), testing::IsEmpty());
    EXPECT_EQ(store::fileIdentity(voicePath()), file);

    auto timetable = openTimetable();
    EXPECT_EQ(blockTitles(*timetable), std::vector<std::string> { "Stored" });
    addCourse("Second try");
    EXPECT_EQ(visibleAlert(), "");
    ASSERT_EQ(top<CurriculumViewController>(), timetable);
    EXPECT_THAT(blockTitles(*timetable), testing::UnorderedElementsAre("Stored", "Second try"));
    EXPECT_EQ(allRows().size(), 26u);
    EXPECT_THAT(filedamage::movedAside(voicePath()), testing::IsEmpty());
}

TEST_P(BusyOrFullTimetableTest, AnEditorOpenedMeanwhileSavesItsCourseOnceTheFileIsFree)
{
    foundation::Settings::set("DATABASE_BUSY_TIMEOUT", "0.1");
    signIn();
    store({ course(2, "3,4", "1", "Stored") });
    SDBManager::defaultDBManager()->close();

    auto obstacle = GetParam().begin(voicePath());
    auto timetable = openTimetable();
    addCourse("Typed once");
    EXPECT_EQ(visibleAlert(), "提示|保存失败|确定");
    ASSERT_TRUE(tapAlert("确定"));
    auto editor = top<SettingCurriculumController>();
    ASSERT_TRUE(editor) << "the form stays with what was typed";

    obstacle.reset(); // the other process lets go, or room is made on the disk
    ASSERT_TRUE(tap("添加课程"));
    settle();
    EXPECT_EQ(visibleAlert(), "");
    ASSERT_EQ(top<CurriculumViewController>(), timetable);
    EXPECT_THAT(blockTitles(*timetable), testing::UnorderedElementsAre("Stored", "Typed once"));
    EXPECT_EQ(allRows().size(), 26u);
    EXPECT_THAT(filedamage::movedAside(voicePath()), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Files, BusyOrFullTimetableTest,
                         ::testing::Values(Obstacle { "AnotherConnectionWrites", holdTheFile, false },
                                           Obstacle { "DiskFull", fillTheDisk, true }),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
