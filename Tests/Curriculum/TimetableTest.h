#pragma once
// The timetable screens in a navigation controller in a window, against the
// reference server on loopback, with voice.sqlite in the test's data folder
// and the time zone of the test.

#include "Class/Curriculum/CurriculumDB.h"
#include "Class/Curriculum/CurriculumViewController.h"
#include "Class/Curriculum/SDBManager.h"
#include "Class/Curriculum/SettingCurriculumController.h"

#include "Class/Core/Statistics/DeviceRecord.h"
#include "Class/Core/Statistics/StatisticsDatabase.h"

#include "Platform/Foundation/TimeZone.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Store/Database.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Views/Application.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Views/Window.h"
#include "Tests/Support/ScreenTest.h"
#include "Tests/Support/SignIn.h"
#include "Tests/Support/TouchRows.h"

#include <memory>
#include <string>
#include <vector>

namespace timetabletest {

class TimetableTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        m_zone = foundation::TimeZone::defaultZone();
        foundation::TimeZone::setDefault(foundation::TimeZone::utc());
        DeviceRecord::createDBWithPath(StatisticsDatabase::defaultPath());
        root = std::make_shared<ui::ViewController>();
        showShell(root);
        navigation = ScreenTest::navigation();
    }

    void TearDown() override
    {
        testsupport::settle();
        navigation.reset();
        root.reset();
        ScreenTest::TearDown();
        if (auto manager = SDBManager::defaultDBManager())
            manager->close();
        foundation::TimeZone::setDefault(m_zone);
    }

    static void signIn() { testsupport::signIn(); }

    // Lets animations end and replies arrive.
    void settle()
    {
        advance(1);
        ASSERT_TRUE(testsupport::settle());
    }

    std::shared_ptr<CurriculumViewController> openTimetable()
    {
        auto timetable = std::make_shared<CurriculumViewController>();
        navigation->pushViewController(timetable, true);
        settle();
        return timetable;
    }

    template<class T>
    std::shared_ptr<T> top() const
    {
        return std::dynamic_pointer_cast<T>(navigation->topViewController());
    }

    static Curriculum course(int weekDay, const std::string& joint, const std::string& week,
                             const std::string& name = "Course")
    {
        Curriculum c;
        c.week = week;
        c.weekDay = std::to_string(weekDay);
        c.day = joint.substr(0, joint.find(','));
        c.curriculumName = name;
        c.joint = joint;
        c.weekCount = week;
        c.timetext = "8时 0分";
        c.location = "Hall";
        return c;
    }

    // Writes rows before the screen opens (the table made as the screen would).
    static void store(const std::vector<Curriculum>& rows)
    {
        CurriculumDB table;
        table.createDataBase();
        for (const auto& row : rows)
            ASSERT_TRUE(table.saveCurriculum(row));
    }

    static std::vector<Curriculum> allRows()
    {
        CurriculumDB table;
        return table.findCurriculumWithWeek(std::nullopt);
    }

    // Adds a course in the Wednesday cell of period 5 for every week, as a
    // finger does; the editor stays open when the save fails.
    void addCourse(const std::string& name)
    {
        ASSERT_TRUE(tapTag(3005));
        settle();
        auto editor = top<SettingCurriculumController>();
        ASSERT_TRUE(editor);
        editor->curriculumNameInput.lock()->setText(name);
        ASSERT_TRUE(tap("周数"));
        settle();
        ASSERT_TRUE(tap("确定"));
        settle();
        ASSERT_TRUE(tap("添加课程"));
        settle();
    }

    static std::vector<std::string> blockTitles(const CurriculumViewController& timetable)
    {
        std::vector<std::string> titles;
        for (const auto& block : timetable.blocks())
            titles.push_back(block->button()->currentTitle());
        return titles;
    }

    // The rows of touchDB: resource id, event type, ClassNameID.
    static std::vector<std::vector<std::string>> clickEvents()
    {
        return testsupport::touchRows({ "RESOURCE_ID", "EVENTTYPE", "ClassNameID" });
    }

    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::NavigationController> navigation;

private:
    foundation::TimeZone m_zone { foundation::TimeZone::utc() };
};

} // namespace timetabletest
