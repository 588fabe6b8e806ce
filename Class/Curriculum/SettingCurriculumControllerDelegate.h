#pragma once
// The course editor's report that a save went through, with the week the
// timetable was showing.

class SettingCurriculumControllerDelegate {
public:
    enum class Callback { saveCurriculumSuccess };

    virtual ~SettingCurriculumControllerDelegate() = default;

    virtual bool answers(Callback /*callback*/) const { return true; }

    virtual void saveCurriculumSuccess(int nowWeek) = 0;
};
