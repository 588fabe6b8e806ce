/*
 * Edits one course of the timetable. A registered layout builds the form and hands its controls to
 * the controller as weak references. screenDidLoad then adds the dim layer, the week chooser and
 * the time picker, and fills the form from the stored row when a course is being changed. The
 * pickers, the periods sheet and the colour swatches write straight into the form's labels. The
 * colour also goes to user defaults, where the save reads it. The tag field, weekday × 1000 +
 * period, ties the form to its grid cell.
 */
#include "Class/Curriculum/SettingCurriculumController.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"

#include "Class/Core/Helpers/ColorHelper.h"
#include "Class/Core/Helpers/PublicMethod.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Media/Image.h"
#include "Platform/UI/Views/LayoutRegistry.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Views/Window.h"

namespace {

ui::LabelPtr formLabel(const ui::Rect& frame, const std::string& text)
{
    auto label = ui::make<ui::Label>(frame);
    label->setText(text);
    label->setFont(ui::Font::systemFont(15));
    label->setTextColor(ui::Color::darkGray());
    return label;
}

// Title-only buttons in the theme colour, left-aligned so their text lines up in the caption
// column at x 20.
ui::ButtonPtr formButton(const ui::Rect& frame, const std::string& title)
{
    auto button = ui::make<ui::Button>(frame);
    button->setTitle(title);
    button->setTitleColor(ColorHelper::colorWithARGBString(ColorHelper::kThemeColor));
    button->titleLabel()->setFont(ui::Font::systemFont(15));
    button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    return button;
}

ui::TextFieldPtr formField(const ui::Rect& frame, const std::string& placeholder)
{
    auto field = ui::make<ui::TextField>(frame);
    field->setPlaceholder(placeholder);
    field->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    field->setFont(ui::Font::systemFont(15));
    field->setReturnKeyType(ui::ReturnKeyType::Done);
    return field;
}

// The editor's form: one row per control, the save button below.
const bool layoutRegistered = [] {
    // Registered once during static initialisation under the controller's class name; loadView
    // asks for it by that name. An owner that is not a SettingCurriculumController gets the form
    // with no controls handed over and no targets.
    ui::LayoutRegistry::registerLayout("SettingCurriculumController", [](ui::ViewController* owner) {
        const auto size = ui::Screen::main().size;
        // Full screen height less the navigation bar.
        auto root = ui::make<ui::View>(ui::Rect { 0, 0, size.width, size.height - ui::NavigationController::kTopBarHeight });
        root->setBackgroundColor(ui::Color::white());
        auto nameLabel = formLabel({ 20, 20, 70, 40 }, "课程");
        auto name = formField({ 90, 20, 210, 40 }, "课程名称");
        auto place = formField({ 90, 70, 210, 40 }, "上课地点");
        auto timeButton = formButton({ 20, 120, 70, 40 }, "上课时间");
        auto time = formLabel({ 90, 120, 210, 40 }, "8时 0分");
        auto jointButton = formButton({ 20, 170, 70, 40 }, "节数");
        auto joint = formLabel({ 90, 170, 210, 40 }, "");
        auto weeksButton = formButton({ 20, 220, 70, 40 }, "周数");
        auto weeks = formLabel({ 90, 220, 210, 40 }, SettingCurriculumController::kWeeksNotChosen);
        weeks->setLineBreakMode(ui::LineBreakMode::TruncateTail);
        auto colourButton = ui::make<ui::Button>(ui::Rect { 90, 270, 40, 40 });
        auto save = ui::make<ui::Button>(ui::Rect { 20, 330, 280, 44 });
        save->setBackgroundColor(ColorHelper::colorWithARGBString(ColorHelper::kThemeColor));
        save->setTitleColor(ui::Color::white());
        for (ui::ViewPtr view : std::initializer_list<ui::ViewPtr> { nameLabel, name, formLabel({ 20, 70, 70, 40 }, "地点"),
                                                                     place, timeButton, time, jointButton, joint,
                                                                     weeksButton, weeks, formLabel({ 20, 270, 70, 40 }, "颜色"),
                                                                     colourButton, save })
            root->addSubview(std::move(view));
        // The controller keeps only weak references and the view tree owns the controls, so every
        // use locks them and does nothing once they are gone.
        if (auto* editor = dynamic_cast<SettingCurriculumController*>(owner)) {
            editor->curriculumNameLabel = nameLabel;
            editor->curriculumNameInput = name;
            editor->locationtextfield = place;
            editor->timeLabel = timeButton;
            editor->time = time;
            editor->jointLabel = joint;
            editor->weekCountLabel = weeks;
            editor->ColorButton = colourButton;
            editor->addCurriculumBtn = save;
            name->setDelegate(editor);
            place->setDelegate(editor);
            timeButton->addTarget(editor, &SettingCurriculumController::TimePicker, ui::ControlEvents::TouchUpInside);
            jointButton->addTarget(editor, &SettingCurriculumController::selectJointCountAction,
                                   ui::ControlEvents::TouchUpInside);
            weeksButton->addTarget(editor, &SettingCurriculumController::selectWeekCountAction,
                                   ui::ControlEvents::TouchUpInside);
            colourButton->addTarget(editor, &SettingCurriculumController::colorButtonAction,
                                    ui::ControlEvents::TouchUpInside);
            save->addTarget(editor, &SettingCurriculumController::addCurriculumAction, ui::ControlEvents::TouchUpInside);
        }
        return root;
    });
    return true;
}();

} // namespace

// Indexed by a swatch's tag, 0 to 4; swatch i shows picture "set<i + 1>".
const std::array<const char*, 5> SettingCurriculumController::ColorArray { "#AE1415", "#E2E6EA", "#CECDD3", "6D6DBC",
                                                                           "#4FACFA" };

void SettingCurriculumController::loadView()
{
    (void)layoutRegistered;
    // The view comes from the layout registered above under this class name.
    setView(ui::LayoutRegistry::loadLayout(className(), this));
}

void SettingCurriculumController::screenDidLoad()
{
    navbar::setBackAndTitle(*this, "课程设置", &ScreenBack::back);

    // Made before showStoredCourse, which reads the stored row through it.
    curriculumDB = std::make_shared<CurriculumDB>();
    if (auto colour = ColorButton.lock())
        colour->setBackgroundPattern(media::Image::named("set1"));

    const auto bounds = view()->bounds();
    // A black layer over the whole form, transparent until the week chooser opens. It is added
    // before weekCountView so the chooser draws above it.
    bgView = ui::make<ui::View>(bounds);
    bgView->setBackgroundColor(ui::Color::black());
    bgView->setAlpha(0);
    view()->addSubview(bgView);
    // Its top sits at (height − 400) / 2, so on a 504-point-high view it starts at y 52.
    weekCountView = std::make_shared<WeekCountView>(ui::Rect { 20, (bounds.height() - 400) / 2, 280, 300 },
                                                    WeekCountView::Courses, this);
    weekCountView->setAlpha(0);
    PublicMethod::applyRadius(*weekCountView);
    view()->addSubview(weekCountView);
    if (auto save = addCurriculumBtn.lock())
        PublicMethod::applyRadius(*save);

    // Changing a course shows the stored course. Adding starts the periods at the tapped cell with
    // one period: tag 3005 gives "5".
    if (status == Modify)
        showStoredCourse();
    else if (auto save = addCurriculumBtn.lock()) {
        save->setTitle("添加课程");
        if (auto joint = jointLabel.lock())
            joint->setText(periodsText(tag, 1));
    }

    // Built last, so the time panel lies over the other subviews.
    buildTimePanel();
}

void SettingCurriculumController::showStoredCourse()
{
    auto save = addCurriculumBtn.lock();
    if (save)
        save->setTitle("修改课程");
    // Looked up by cId; only the first row returned fills the form.
    const auto stored = curriculumDB->findWithUid(std::to_string(cId));
    if (stored.empty()) {
        // The row is gone: there is no course to change, and no cell to write it to.
        tag = 0;
        if (save)
            save->setEnabled(false);
        return;
    }
    oldCurriculum = stored.front();
    if (auto name = curriculumNameInput.lock())
        name->setText(oldCurriculum->curriculumName.value_or(""));
    if (auto place = locationtextfield.lock())
        place->setText(oldCurriculum->location.value_or(""));
    if (auto label = time.lock())
        label->setText(oldCurriculum->timetext.value_or(""));
    if (auto joint = jointLabel.lock())
        joint->setText(oldCurriculum->joint.value_or(""));
    if (auto weeks = weekCountLabel.lock())
        weeks->setText(oldCurriculum->weekCount.value_or(""));
    // Rebuilt from the stored row, so weekDay "3" and day "5" give 3005. A missing or non-numeric
    // part counts as 0.
    tag = std::atoi(oldCurriculum->weekDay.value_or("").c_str()) * 1000
        + std::atoi(oldCurriculum->day.value_or("").c_str());
}

void SettingCurriculumController::buildTimePanel()
{
    // Hidden until TimePicker runs: a theme-coloured bar with cancel and done sits above a
    // two-wheel picker.
    view1 = ui::make<ui::View>(ui::Rect { 0, 180, kTimePanelWidth, 236 });
    view1->setBackgroundColor(PublicMethod::getColorWithRed(242, 242, 242));
    view1->setHidden(true);
    auto bar = ui::make<ui::View>(ui::Rect { 0, 0, kTimePanelWidth, 40 });
    bar->setBackgroundColor(ColorHelper::colorWithARGBString(ColorHelper::kThemeColor));
    auto cancel = ui::make<ui::Button>(ui::Rect { 10, 0, 40, 40 });
    cancel->setTitle("取消");
    cancel->setBackgroundColor(ui::Color::clear());
    cancel->addTarget(this, &SettingCurriculumController::cancelPicker, ui::ControlEvents::TouchUpInside);
    auto done = ui::make<ui::Button>(ui::Rect { 270, 0, 40, 40 });
    done->setTitle("确定");
    done->setBackgroundColor(ui::Color::clear());
    done->addTarget(this, &SettingCurriculumController::donePicker, ui::ControlEvents::TouchUpInside);
    bar->addSubview(cancel);
    bar->addSubview(done);
    view1->addSubview(bar);

    // The hour wheel holds 14 rows, "8时" to "21时"; the minute wheel holds 60, "0分" to "59分".
    for (int hour = 8; hour <= 21; ++hour)
        array1.push_back(std::to_string(hour) + "时");
    for (int minute = 0; minute < 60; ++minute)
        array2.push_back(std::to_string(minute) + "分");
    pickerView = ui::make<ui::PickerView>(ui::Rect { 10, 40, 300, 196 });
    pickerView->setBackgroundColor(ui::Color::clear());
    pickerView->setShowsSelectionIndicator(true);
    pickerView->setDataSource(this);
    pickerView->setDelegate(this);
    view1->addSubview(pickerView);
    view()->addSubview(view1);
}

// Both text fields give up the keyboard, so it goes away before a panel shows.
void SettingCurriculumController::giveUpKeyboard()
{
    for (const auto& field : { curriculumNameInput.lock(), locationtextfield.lock() })
        if (field)
            field->resignFirstResponder();
}

void SettingCurriculumController::TimePicker(ui::Button&)
{
    giveUpKeyboard();
    view1->setHidden(false);
}

// Cancel and done both only hide the panel. The time label already follows the wheels through
// didSelectRow, so cancel keeps whatever was turned.
void SettingCurriculumController::cancelPicker()
{
    view1->setHidden(true);
}

void SettingCurriculumController::donePicker()
{
    view1->setHidden(true);
}

int SettingCurriculumController::numberOfComponentsInPickerView(ui::PickerView&)
{
    return 2;
}

int SettingCurriculumController::numberOfRowsInComponent(ui::PickerView&, int component)
{
    // Component 0 is the hour wheel; any other component is the minute wheel.
    return static_cast<int>(component == 0 ? array1.size() : array2.size());
}

std::string SettingCurriculumController::titleForRow(ui::PickerView&, int row, int component)
{
    const auto& texts = component == 0 ? array1 : array2;
    // A row out of range gives an empty title instead of reading past the list.
    return row >= 0 && row < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(row)] : "";
}

void SettingCurriculumController::didSelectRow(ui::PickerView& wheels, int, int)
{
    // Reads both wheels whichever one moved, so the label always shows a pair such as "9时 30分".
    if (auto label = time.lock())
        label->setText(titleForRow(wheels, wheels.selectedRowInComponent(0), 0) + " "
            + titleForRow(wheels, wheels.selectedRowInComponent(1), 1));
}

void SettingCurriculumController::selectJointCountAction(ui::Button&)
{
    giveUpKeyboard();
    view1->setHidden(true);
    // Offers 1 to 4 periods; the answer comes back in clickedButtonAtIndex.
    auto sheet = std::make_shared<ui::ActionSheet>("请选择节数", this, "取消", "",
                                                   std::vector<std::string> { "1", "2", "3", "4" });
    sheet->showInView(view().get());
}

void SettingCurriculumController::clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex)
{
    if (buttonIndex == actionSheet.cancelButtonIndex())
        return;
    // The chosen title is the count itself: "3" gives 3.
    const int count = std::atoi(actionSheet.buttonTitleAtIndex(buttonIndex).c_str());
    if (auto joint = jointLabel.lock())
        joint->setText(periodsText(tag, count));
}

std::string SettingCurriculumController::periodsText(int cellTag, int count)
{
    // The tag's last three digits are the start period, clamped to 1 to 12. Tag 3005 with count 3
    // gives "5,6,7"; a count of 0 gives "".
    int period = cellTag % 1000;
    if (period == 0)
        period = 1;
    else if (period > 12)
        period = 12;
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::to_string(period + i) + ",";
    if (!text.empty())
        text.pop_back();
    return text;
}

void SettingCurriculumController::selectWeekCountAction(ui::Button&)
{
    view1->setHidden(true);
    if (auto name = curriculumNameInput.lock())
        name->resignFirstResponder();
    // Fades the week chooser in and dims the form to 20% black over kFadeDuration.
    ui::View::animate(kFadeDuration, [this] {
        weekCountView->setAlpha(1);
        bgView->setAlpha(0.2);
    });
}

void SettingCurriculumController::selectWeekCountResult(const std::string& result, bool hasResult, int)
{
    // A choice with no result leaves the week label as it was; both layers fade out either way.
    if (hasResult)
        if (auto weeks = weekCountLabel.lock())
            weeks->setText(result);
    ui::View::animate(kFadeDuration, [this] {
        weekCountView->setAlpha(0);
        bgView->setAlpha(0);
    });
}

void SettingCurriculumController::colorButtonAction(ui::Button&)
{
    // The swatch panel is built on the first tap only, then just shown again.
    if (!colorView) {
        colorView = ui::make<ui::View>(ui::Rect { 10, 200, 300, 60 });
        colorView->setBackgroundColor(ui::Color::white());
        for (int i = 1; i <= 5; ++i) {
            // Swatch i, 1 to 5, starts at x 10i + 40(i − 1): 10, 60, 110, 160, 210, each 40 wide
            // with 10 between.
            auto swatch = ui::make<ui::Button>(ui::Rect { 10.0 * i + 40 * (i - 1), 10, 40, 40 });
            swatch->setBackgroundImage(media::Image::named("set" + std::to_string(i)));
            swatch->setTag(i - 1);
            swatch->addTarget(this, &SettingCurriculumController::BtnClicker, ui::ControlEvents::TouchUpInside);
            colorView->addSubview(swatch);
        }
        view()->addSubview(colorView);
    }
    colorView->setHidden(false);
}

void SettingCurriculumController::BtnClicker(ui::Button& swatch)
{
    const int t = swatch.tag();
    // A tag outside ColorArray is ignored, and the panel stays open.
    if (t < 0 || t >= static_cast<int>(ColorArray.size()))
        return;
    colorView->setHidden(true);
    if (auto colour = ColorButton.lock())
        colour->setBackgroundImage(media::Image::named("set" + std::to_string(t + 1)));
    colorString = ColorArray[static_cast<size_t>(t)];
    // Written before the tap's handler returns, so a save right after the tap reads this colour.
    saveToDateBase(colorString);
}

void SettingCurriculumController::saveToDateBase(const std::string& color)
{
    auto& defaults = foundation::UserDefaults::standard();
    // Stored under kColorDefault and synchronized at once; formRecord reads the colour from there.
    defaults.setObject(color, kColorDefault);
    defaults.synchronize();
}

bool SettingCurriculumController::textFieldShouldReturn(ui::TextField& textField)
{
    // The Done return key closes the keyboard.
    textField.resignFirstResponder();
    return true;
}
