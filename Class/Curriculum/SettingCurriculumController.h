#pragma once
// The course editor "课程设置": adds a course in an empty cell or changes the
// course of a block. The form holds the name, the place, the start time (two
// wheels), the periods (an action sheet), the weeks (the week picker) and a
// colour. A save writes one row per chosen week in one transaction, tells
// the timetable and returns; a save that fails says so and keeps the form.

#include "Class/Curriculum/Curriculum.h"
#include "Class/Curriculum/CurriculumDB.h"
#include "Class/Curriculum/SettingCurriculumControllerDelegate.h"
#include "Class/Curriculum/WeekCountView.h"

#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/UI/Controllers/ActionSheet.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controls/PickerView.h"
#include "Platform/UI/Text/TextField.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SettingCurriculumController : public SuperViewController,
                                    public WeekCountViewDelegate,
                                    public ui::PickerViewDataSource,
                                    public ui::PickerViewDelegate,
                                    public ui::ActionSheetDelegate,
                                    public ui::TextFieldDelegate {
public:
    SCREEN_CLASS(SettingCurriculumController)

    enum Status { Add = 1, Modify = 2 };
    static constexpr const char* kColorDefault = "color";
    static constexpr const char* kWeeksNotChosen = "请选择";
    static constexpr double kFadeDuration = 0.5;
    static constexpr double kTimePanelWidth = 320;

    // Set by the timetable before the push.
    int status { Add };
    int tag { 0 };
    std::int64_t cId { 0 };
    int nowWeek { 1 };
    ui::WeakRef<SettingCurriculumControllerDelegate> theDelegate;

    // The layout's controls.
    std::weak_ptr<ui::TextField> curriculumNameInput;
    std::weak_ptr<ui::TextField> locationtextfield;
    std::weak_ptr<ui::Label> time;
    std::weak_ptr<ui::Button> timeLabel;
    std::weak_ptr<ui::Label> jointLabel;
    std::weak_ptr<ui::Label> weekCountLabel;
    std::weak_ptr<ui::Button> ColorButton;
    std::weak_ptr<ui::Button> addCurriculumBtn;
    std::weak_ptr<ui::Label> curriculumNameLabel;

    std::shared_ptr<CurriculumDB> curriculumDB;
    std::optional<Curriculum> oldCurriculum;
    std::shared_ptr<WeekCountView> weekCountView;
    std::shared_ptr<ui::View> bgView;
    std::shared_ptr<ui::View> view1;
    std::shared_ptr<ui::PickerView> pickerView;
    std::vector<std::string> array1;
    std::vector<std::string> array2;
    std::shared_ptr<ui::View> colorView;
    static const std::array<const char*, 5> ColorArray;
    std::string colorString;

    void loadView() override;

    void TimePicker(ui::Button& sender);
    void cancelPicker();
    void donePicker();
    void selectJointCountAction(ui::Button& sender);
    void selectWeekCountAction(ui::Button& sender);
    void colorButtonAction(ui::Button& sender);
    void BtnClicker(ui::Button& swatch);
    void saveToDateBase(const std::string& color);
    void addCurriculumAction(ui::Button& sender);

    // ui::PickerViewDataSource, ui::PickerViewDelegate
    int numberOfComponentsInPickerView(ui::PickerView& pickerView) override;
    int numberOfRowsInComponent(ui::PickerView& pickerView, int component) override;
    std::string titleForRow(ui::PickerView& pickerView, int row, int component) override;
    void didSelectRow(ui::PickerView& pickerView, int row, int component) override;
    // ui::ActionSheetDelegate
    void clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;
    // WeekCountViewDelegate
    void selectWeekCountResult(const std::string& result, bool hasResult, int selectModel) override;
    // ui::TextFieldDelegate
    bool textFieldShouldReturn(ui::TextField& textField) override;

    // The periods text of n periods from the cell's period: "5,6".
    static std::string periodsText(int cellTag, int count);
    // Whether a weeks text is a non-empty list of teaching weeks 1 to 25.
    static bool isWeekList(const std::string& weeks);

protected:
    void screenDidLoad() override;

private:
    void showStoredCourse();
    void buildTimePanel();
    void giveUpKeyboard();
    Curriculum formRecord() const;
    // Deletes the stored course's rows and writes the form's, or writes them only when adding.
    bool writeCourse(const Curriculum& record);
};
