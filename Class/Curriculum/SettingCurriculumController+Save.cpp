// Saving a course: the weeks must be a list of teaching weeks; the stored
// course's rows are replaced, or the new course's rows written, in one
// transaction; a failure keeps the form and says so.

#include "Class/Curriculum/SettingCurriculumController.h"

#include "Class/Core/Widgets/StandardAlerts.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Controllers/NavigationController.h"

#include <charconv>

namespace {

// Keeps empty pieces: "1,,3" gives "1", "", "3", and "3," ends with "". Callers see and must
// handle them.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t comma = text.find(separator); comma != std::string::npos; comma = text.find(separator, start)) {
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The stored course: every row that agrees with it in all but cId, week and colour.
constexpr const char* kSameCourse = "WHERE weekDay IS ? AND day IS ? AND curriculumName IS ? AND joint IS ? "
                                    "AND weekCount IS ? AND location IS ? AND timetext IS ?";

} // namespace

// Accepts numbers made only of digits, 1 to WeekCountView::kWeeks, separated by single commas.
// "1,3,5" passes; "", "1,,3", "3a" and "0" fail.
bool SettingCurriculumController::isWeekList(const std::string& weeks)
{
    if (weeks.empty())
        return false;
    for (const auto& part : split(weeks, ',')) {
        int week = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), week);
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || week < 1
            || week > WeekCountView::kWeeks)
            return false;
    }
    return true;
}

// Builds the row to store from the form. The cell comes from tag, so 3005 gives weekDay "3" and
// day "5". The colour is read back from user defaults, not from colorString. week is set to
// nowWeek here and overwritten for each week by writeCourse.
Curriculum SettingCurriculumController::formRecord() const
{
    Curriculum record;
    record.weekDay = std::to_string(tag / 1000);
    record.day = std::to_string(tag % 1000);
    if (auto name = curriculumNameInput.lock())
        record.curriculumName = name->text();
    if (auto label = time.lock())
        record.timetext = label->text();
    if (auto place = locationtextfield.lock())
        record.location = place->text();
    if (auto joint = jointLabel.lock())
        record.joint = joint->text();
    if (auto weeks = weekCountLabel.lock())
        record.weekCount = weeks->text();
    record.color = foundation::UserDefaults::standard().stringForKeyIfPresent(kColorDefault);
    record.week = std::to_string(nowWeek);
    return record;
}

void SettingCurriculumController::addCurriculumAction(ui::Button&)
{
    // A change whose course could not be read has nothing to replace and no cell to write to.
    if (status == Modify && !oldCurriculum)
        return;
    // Every check runs before any write. A bad week list shows a prompt and touches no row. Only a
    // transaction that succeeds tells the delegate and leaves the screen.
    const auto record = formRecord();
    if (!isWeekList(record.weekCount.value_or(""))) {
        StandardAlerts::showPrompt("请选择上课周数");
        return;
    }
    if (!curriculumDB->inTransaction([&] { return writeCourse(record); })) {
        StandardAlerts::showSaveFailed();
        return;
    }
    auto* delegate = theDelegate.get();
    if (delegate && delegate->answers(SettingCurriculumControllerDelegate::Callback::saveCurriculumSuccess))
        delegate->saveCurriculumSuccess(nowWeek);
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

// Returning false makes inTransaction report failure, so the save-failed alert shows and the form
// stays. When changing a course, every stored row of the old course is first deleted by cId. A row
// without a cId, or a failed delete, stops the write.
bool SettingCurriculumController::writeCourse(const Curriculum& record)
{
    if (status == Modify) {
        const auto& old = *oldCurriculum;
        const auto found = curriculumDB->findWithWhere(
            kSameCourse, { old.weekDay, old.day, old.curriculumName, old.joint, old.weekCount, old.location, old.timetext });
        std::string list;
        for (const auto& row : found)
            list += describe(row) + "\n";
        foundation::log("(\n" + list + ")");
        for (const auto& row : found)
            if (!row.cId || !curriculumDB->deleteCurriculumWithId(std::to_string(*row.cId)))
                return false;
    }
    auto row = record;
    // Writes one row per listed week: weekCount "1,3" writes two rows, week "1" and week "3",
    // otherwise equal.
    for (const auto& week : split(record.weekCount.value_or(""), ',')) {
        row.week = week;
        if (!curriculumDB->saveCurriculum(row))
            return false;
    }
    return true;
}
