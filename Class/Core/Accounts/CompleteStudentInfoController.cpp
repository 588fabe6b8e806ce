/*
 * Runs the profile completion form. setupUI builds a scroll view of fields prefilled from user
 * defaults, with a date picker for the birth date. College, specialty and grade share one list
 * picker, whose rows follow editText and are filled by requestList. Changes go back to defaults
 * through keepFormState as they happen, and a school chosen in the search arrives as a notice. The
 * submit button hands the form to saveData.
 */
#include "Class/Core/Accounts/CompleteStudentInfoController.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"
#include "Class/Core/Helpers/ColorHelper.h"
#include "Class/Core/Shell/NotificationNames.h"
#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Accounts/School.h"
#include "Class/Core/Accounts/SearchViewController.h"
#include "Class/Core/Accounts/StudentProfile.h"
#include "Class/Core/Widgets/StandardAlerts.h"

#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/NavigationItem.h"
#include "Platform/UI/Views/Window.h"

namespace {

// The form's left margin, its field height, and the gap between fields.
constexpr double kX = 15;
constexpr double kFieldHeight = 35;
constexpr double kGap = 10;

double formWidth()
{
    // The application frame's width less both margins.
    return ui::Screen::main().applicationFrame().size.width - 2 * kX;
}

std::shared_ptr<ui::Label> plainLabel(const ui::Rect& frame, const std::string& text)
{
    auto label = ui::make<ui::Label>(frame);
    label->setText(text);
    label->setTextColor(ui::Color::black());
    label->setBackgroundColor(ui::Color::clear());
    return label;
}

} // namespace

void CompleteStudentInfoController::screenDidLoad()
{
    setEdgesForExtendedLayout(ui::RectEdge::None);
    navbar::setBackAndTitleInOneView(*this, "完善个人信息", &ScreenBack::back, 120);
    setupUI();
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Both observers are tied to a weak handle on the form; setupUI runs first, so the fields
    // exist before any notice reaches them.
    const std::weak_ptr<void> owner = weak_from_this();
    m_schoolObserver = center.addObserver(owner, kSelectedSchoolNotice, nullptr,
                                          [this](const foundation::Notification& n) { changeSelectedSchool(n); });
    m_changePhoneObserver = center.addObserver(owner, kChangePhone, nullptr,
                                               [this](const foundation::Notification&) { change(); });
}

void CompleteStudentInfoController::screenWillAppear(bool /*animated*/)
{
    // On every appearance, shows an opaque navigation bar.
    if (auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(false);
        navigation->navigationBar().setTranslucent(false);
    }
}

void CompleteStudentInfoController::buildPickers()
{
    datePicker = ui::make<ui::DatePicker>();
    datePicker->setDatePickerMode(ui::DatePickerMode::Date);
    datePicker->setDate(foundation::RunLoop::main().now());
    picker = ui::make<ui::PickerView>();
    picker->setShowsSelectionIndicator(true);
    picker->setDataSource(this);
    picker->setDelegate(this);

    // One accessory bar serves the date field and the three list fields. Its buttons capture this
    // as a raw pointer, so each one first checks the weak handle to see that the form still
    // exists.
    pickerAccessory = ui::make<ui::NavigationBar>();
    pickerAccessory->setFrame({ 0, 0, ui::Screen::main().size.width, 44 });
    pickerAccessory->setBarTintColor(ColorHelper::colorWithARGBString(ColorHelper::kThemeColor));
    pickerAccessory->setTintColor(ui::Color::white());
    auto item = std::make_shared<ui::NavigationItem>();
    const std::weak_ptr<void> life = weak_from_this();
    item->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>("取消", ui::BarButtonItemStyle::Bordered, [this, life] {
        if (!life.expired())
            pickerCancelAction();
    }));
    item->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>("确定", ui::BarButtonItemStyle::Bordered, [this, life] {
        if (!life.expired())
            pickerDoneAction();
    }));
    pickerAccessory->pushNavigationItem(item);
}

std::shared_ptr<KXTextField> CompleteStudentInfoController::addField(double y, const std::string& placeholder,
                                                                     const std::string& text)
{
    auto field = ui::make<KXTextField>(ui::Rect { kX, y, formWidth(), kFieldHeight });
    field->setPlaceholder(placeholder);
    field->setText(text);
    field->setDelegate(this);
    scrollView->addSubview(field);
    return field;
}

void CompleteStudentInfoController::setupUI()
{
    auto& defaults = foundation::UserDefaults::standard();
    const double width = formWidth();
    view()->setBackgroundColor(ui::Color::white());
    scrollView = ui::make<ui::ScrollView>(view()->bounds());
    scrollView->setBounces(false);
    view()->addSubview(scrollView);
    // The pickers must exist before the fields that take them as input views.
    buildPickers();

    nameText = addField(15, "姓名", defaults.stringForKey("name"));
    nameText->setReturnKeyType(ui::ReturnKeyType::Done);
    nameText->setKeyboardType(ui::KeyboardType::EmailAddress);

    const double sexY = nameText->frame().maxY() + kGap;
    auto sexLabel = plainLabel({ kX, sexY, 60, 20 }, "性别");
    sexLabel->setFont(ui::Font::systemFont(15));
    scrollView->addSubview(sexLabel);
    button1 = ui::make<ui::Button>(ui::Rect { 60, sexY, 22, 22 });
    button2 = ui::make<ui::Button>(ui::Rect { 150, sexY, 22, 22 });
    for (const auto& button : { button1, button2 }) {
        button->addTarget(this, &CompleteStudentInfoController::buttonClicked, ui::ControlEvents::TouchUpInside);
        scrollView->addSubview(button);
    }
    scrollView->addSubview(plainLabel({ 85, sexY, 60, 20 }, "男"));
    scrollView->addSubview(plainLabel({ 185, sexY, 60, 20 }, "女"));
    // Any non-zero stored sex counts as 1, which is the second radio button; a missing or zero
    // value counts as 0.
    sex1 = defaults.integerForKey("sex") != 0 ? 1 : 0;
    showSex();

    // The birth date reports nothing to the form: it has no delegate.
    birthDate = addField(sexY + 20 + kGap, "出生年月", defaults.stringForKey("birthDate").substr(0, 10));
    birthDate->setDelegate(nullptr);
    birthDate->setInputView(datePicker);
    birthDate->setInputAccessoryView(pickerAccessory);

    email = addField(birthDate->frame().maxY() + kGap, "邮箱地址", defaults.stringForKey("email"));
    email->setReturnKeyType(ui::ReturnKeyType::Done);
    email->setKeyboardType(ui::KeyboardType::EmailAddress);

    chooseSchoolView = ui::make<ChooseSchoolView>(ui::Rect { kX, email->frame().maxY() + 40, width, kFieldHeight });
    chooseSchoolView->chooseLabel()->setText(defaults.stringForKey("school_name"));
    chooseSchoolView->delegate = this;
    scrollView->addSubview(chooseSchoolView);

    college = addField(chooseSchoolView->frame().maxY() + kGap, "学院", defaults.stringForKey("college_name"));
    // The stored ids are kept, so a save without new picks sends them unchanged.
    m_collegeId = static_cast<int>(defaults.integerForKey("college_id"));
    specialty = addField(college->frame().maxY() + kGap, "专业", defaults.stringForKey("specialty_name"));
    m_specialtyId = static_cast<int>(defaults.integerForKey("specialty_id"));
    nianji = addField(specialty->frame().maxY() + kGap, "年级", defaults.stringForKey("grade"));
    m_gradeId = static_cast<int>(defaults.integerForKey("grade_id"));
    // The three list fields share one picker, and which list it shows depends on editText.
    for (const auto& field : { college, specialty, nianji }) {
        field->setInputView(picker);
        field->setInputAccessoryView(pickerAccessory);
    }
    classes = addField(nianji->frame().maxY() + kGap, "班级", defaults.stringForKey("classes"));

    m_submit = ui::make<ui::Button>(ui::Rect { kX, classes->frame().maxY() + 20, width, 45 });
    m_submit->setTitle("提交");
    m_submit->setTitleColor(ui::Color::white());
    m_submit->setBackgroundColor(ColorHelper::colorWithARGBString(ColorHelper::kThemeColor));
    m_submit->layer().setCornerRadius(5);
    m_submit->addTarget(this, &CompleteStudentInfoController::commitClick, ui::ControlEvents::TouchUpInside);
    scrollView->addSubview(m_submit);
    // The scroll view runs to the submit button's bottom plus kContentTail.
    scrollView->setContentSize({ view()->bounds().size.width, m_submit->frame().maxY() + kContentTail });
}

void CompleteStudentInfoController::showSex()
{
    // A sex1 of 0 selects the first radio button, and a sex1 of 1 selects the second.
    button1->setImage(media::Image::named(sex1 == 0 ? "RadioButton-Selected" : "RadioButton-Unselected"));
    button2->setImage(media::Image::named(sex1 == 1 ? "RadioButton-Selected" : "RadioButton-Unselected"));
}

void CompleteStudentInfoController::buttonClicked(ui::Button* sender)
{
    // Any sender other than the second button means 0, and the choice is stored at once.
    sex1 = sender == button2.get() ? 1 : 0;
    keepFormState([this](foundation::UserDefaults& defaults) { defaults.setObject(std::to_string(sex1), "sex"); });
    showSex();
}

bool CompleteStudentInfoController::textFieldShouldBeginEditing(ui::TextField& textField)
{
    // Specialty and class stay closed until a college is filled in; returning false keeps the
    // field from editing.
    const bool needsCollege = &textField == specialty.get() || &textField == classes.get();
    if (needsCollege && college->text().empty())
        return false;
    // Each list field becomes editText and fetches its list afresh. Any other field clears
    // editText, so the picker then has no rows.
    if (&textField == college.get()) {
        editText = college.get();
        requestList("School/getCollegeList", { { "school_id", StudentProfile::schoolId("") } }, { "school_id" },
                    &CompleteStudentInfoController::collegesDidReply);
    } else if (&textField == specialty.get()) {
        editText = specialty.get();
        requestList("School/getSpecialtyList", { { "college_id", std::to_string(m_collegeId) } }, { "college_id" },
                    &CompleteStudentInfoController::specialtiesDidReply);
    } else if (&textField == nianji.get()) {
        editText = nianji.get();
        requestList("PersonalCenter/getGradePage", {}, {}, &CompleteStudentInfoController::gradesDidReply);
    } else {
        editText = nullptr;
    }
    // The picker shows whatever list is held now, and the reply reloads it again.
    picker->reloadAllComponents();
    return true;
}

void CompleteStudentInfoController::keepFormState(const std::function<void(foundation::UserDefaults&)>& write)
{
    // The writes go into one batch; a failed commit shows the save-failed alert and nothing is
    // retried.
    auto& defaults = foundation::UserDefaults::standard();
    foundation::UserDefaults::Batch form(defaults);
    write(defaults);
    if (!form.commit())
        StandardAlerts::showSaveFailed();
}

void CompleteStudentInfoController::writeTypedFields()
{
    // Runs when any field that has the form as its delegate ends editing, and stores the typed
    // texts and the sex together.
    keepFormState([this](foundation::UserDefaults& defaults) {
        defaults.setObject(email->text(), "email");
        defaults.setObject(classes->text(), "classes");
        defaults.setObject(nameText->text(), "name");
        defaults.setObject(std::to_string(sex1), "sex");
    });
}

void CompleteStudentInfoController::textFieldDidEndEditing(ui::TextField& /*textField*/)
{
    writeTypedFields();
}

bool CompleteStudentInfoController::textFieldShouldReturn(ui::TextField& textField)
{
    // Return only dismisses the keyboard.
    textField.resignFirstResponder();
    return true;
}

int CompleteStudentInfoController::numberOfRowsInComponent(ui::PickerView& /*pickerView*/, int /*component*/)
{
    // The rows come from the list of whichever field editText names, and there are none when it
    // names no list field.
    return static_cast<int>(listOf(editText).size());
}

std::string CompleteStudentInfoController::titleForRow(ui::PickerView& /*pickerView*/, int row, int /*component*/)
{
    // A row with no entry gets an empty title.
    const auto* entry = itemAt(listOf(editText), row);
    return entry ? entry->name : std::string();
}

const std::vector<ProfileChoice>& CompleteStudentInfoController::listOf(const KXTextField* field) const
{
    // A static empty list, so the returned reference stays valid for a null or unknown field.
    static const std::vector<ProfileChoice> none;
    if (field && field == college.get())
        return collegeArray;
    if (field && field == specialty.get())
        return specialtyArray;
    if (field && field == nianji.get())
        return nianjiArray;
    return none;
}

void CompleteStudentInfoController::pickerCancelAction()
{
    // Ends editing on the date field, the class field, and the list field being edited, whichever
    // one is open.
    birthDate->resignFirstResponder();
    classes->resignFirstResponder();
    if (editText)
        editText->resignFirstResponder();
}

void CompleteStudentInfoController::pickerDoneAction()
{
    // The field that was editing decides what "确定" takes, whatever editText still names.
    const bool dateWasEditing = birthDate->isEditing();
    KXTextField* listField = editText && editText->isEditing() ? editText : nullptr;
    // Both states are taken before this call, because it ends the editing they test.
    pickerCancelAction();
    if (dateWasEditing) {
        birthDate->setText(foundation::formatDate(datePicker->date(), "yyyy-MM-dd"));
        keepFormState([this](foundation::UserDefaults& defaults) { defaults.setObject(birthDate->text(), "birthDate"); });
        return;
    }
    if (!listField)
        return;
    // The picker's selected row is used only if the list has an entry there.
    if (const auto* entry = itemAt(listOf(listField), picker->selectedRowInComponent(0)))
        takeEntry(*listField, *entry);
}

void CompleteStudentInfoController::takeEntry(KXTextField& field, const ProfileChoice& entry)
{
    // Copied first: the entry lives in a list that a reply may replace.
    const std::string name = entry.name;
    const int id = entry.id.number();
    // Defaults keep the id in its stored form, while the form keeps its number for the save.
    const foundation::Json storedId = entry.id.stored();
    field.setText(name);
    const char* nameKey = nullptr;
    const char* idKey = nullptr;
    if (&field == college.get()) {
        m_collegeId = id;
        nameKey = "college_name", idKey = "college_id";
    } else if (&field == specialty.get()) {
        m_specialtyId = id;
        nameKey = "specialty_name", idKey = "specialty_id";
    } else if (&field == nianji.get()) {
        m_gradeId = id;
        nameKey = "grade", idKey = "grade_id";
    }
    // A field that is none of the three list fields only gets its text.
    if (nameKey)
        keepFormState([&](foundation::UserDefaults& defaults) {
            defaults.setObject(name, nameKey);
            defaults.setObject(storedId, idKey);
        });
}

void CompleteStudentInfoController::onclickChooseSchoolView()
{
    // The school search opens only from a form inside a navigation controller.
    if (auto navigation = navigationController())
        SearchViewController::openIn(*navigation, { 260, 380 });
}

void CompleteStudentInfoController::changeSelectedSchool(const foundation::Notification& notification)
{
    // A new school voids the college and specialty picked for the old one: both are emptied and
    // their ids set to zero, while the grade is kept. Only school_id is written to defaults here.
    const auto school = School::fromNoticeInfo(notification.userInfo);
    chooseSchoolView->chooseLabel()->setText(school.name);
    college->setText("");
    specialty->setText("");
    m_collegeId = 0;
    m_specialtyId = 0;
    schoolId = school.id.text();
    keepFormState([&school](foundation::UserDefaults& defaults) { defaults.setObject(school.id.stored(), "school_id"); });
}

void CompleteStudentInfoController::change()
{
    // On the kChangePhone notice, writes the current names, ids, name and sex in one batch.
    keepFormState([this](foundation::UserDefaults& defaults) {
        defaults.setObject(specialty->text(), "specialty_name");
        defaults.setObject(std::to_string(m_specialtyId), "specialty_id");
        defaults.setObject(nianji->text(), "grade");
        defaults.setObject(std::to_string(m_gradeId), "grade_id");
        defaults.setObject(college->text(), "college_name");
        defaults.setObject(std::to_string(m_collegeId), "college_id");
        defaults.setObject(nameText->text(), "name");
        defaults.setObject(std::to_string(sex1), "sex");
    });
}

// Goes straight to saveData, which ignores taps while a save is pending.
void CompleteStudentInfoController::commitClick()
{
    saveData();
}

bool CompleteStudentInfoController::isOnStack() const
{
    // True only while this form is the top screen of its navigation controller.
    auto navigation = navigationController();
    return navigation && navigation->topViewController().get() == this;
}

void CompleteStudentInfoController::clickedButtonAtIndex(ui::AlertView& /*alertView*/, int /*buttonIndex*/)
{
    // Only while the form is still the page shown: a late alert must not pop another screen.
    if (isOnStack())
        navigationController()->popViewController(true);
}
