/*
 * Builds the registration pop-up: screenDidLoad runs basetting, which reads the province and city
 * list from the bundled provinceCity.json, builds the two-column wheel with its "取消"/"确定" bar,
 * then the panel and its fields. provinceArray and cityArray feed the picker's data source.
 * Choosing a province refills cityArray and resets the city column, and only "确定" writes the
 * chosen city into the birthplace field and cityId. The school arrives from the search pop-up
 * through kSelectedSchoolNotice and is saved under kSchoolDefaultsKey. The two sex buttons keep
 * one of them selected, held in m_selectedSexButton.
 */
#include "Class/Core/Accounts/RegisterViewController.h"

#include "Class/Core/Helpers/ColorHelper.h"
#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Shell/NotificationNames.h"
#include "Class/Core/Accounts/School.h"
#include "Class/Core/Accounts/SearchViewController.h"
#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Media/Image.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Controllers/BarButtonItem.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/NavigationItem.h"
#include "Platform/UI/Views/Window.h"

#include <fstream>
#include <sstream>

std::shared_ptr<RegisterViewController> RegisterViewController::openOver(ui::NavigationController& navigationController,
                                                                          std::optional<std::string> mobile)
{
    // The configure callback moves the handed-over number into the pop-up's mobile member; nullopt
    // means no number.
    return PopupController::openOver<RegisterViewController>(
        navigationController, [&mobile](RegisterViewController& popup) { popup.mobile = std::move(mobile); });
}

void RegisterViewController::screenDidLoad()
{
    // basetting builds the panel and fields before the HUD and the school observer are set up.
    basetting();
    // Laid over the navigation controller's view: it stays there after the pop-up closed.
    buildHUD(HudPlace::OnHost);
    // The token is kept as a member for the controller's life; the callback calls back into this
    // controller.
    m_schoolObserver = foundation::NotificationCenter::defaultCenter().addObserver(
        kSelectedSchoolNotice, nullptr,
        [this](const foundation::Notification& notification) { changeSelectedSchool(notification); });
}

void RegisterViewController::loadProvinces()
{
    // Cleared first so that a second load replaces the provinces rather than appending a duplicate
    // list.
    provinceArray.clear();
    // Opened in binary mode so the bytes reach the JSON parser unchanged.
    std::ifstream in(foundation::Paths::resourcePath("provinceCity.json"), std::ios::binary);
    std::ostringstream text;
    // If the file cannot be opened, the text stays empty and is still handed to the parser.
    if (in)
        text << in.rdbuf();
    const auto parsed = foundation::parseJson(text.str());
    if (foundation::isList(parsed)) {
        for (const auto& element : parsed)
            provinceArray.push_back(Province::fromJson(element));
    } else {
        foundation::log("loadCityData error == provinceCity.json is missing or no JSON list");
    }
    // The city column starts with the first province's cities, matching the wheel's initial row 0;
    // it stays empty when no province was loaded.
    cityArray = citiesOfProvince(0);
}

std::vector<City> RegisterViewController::citiesOfProvince(int row) const
{
    // A row outside provinceArray gives a null pointer here and so an empty city list.
    const auto* province = itemAt(provinceArray, row);
    return province ? province->cities : std::vector<City> {};
}

void RegisterViewController::buildWheel()
{
    m_picker = ui::make<ui::PickerView>();
    m_picker->setShowsSelectionIndicator(true);
    // This controller answers as both data source and delegate, from provinceArray and cityArray.
    m_picker->setDataSource(this);
    m_picker->setDelegate(this);

    m_pickerAccessory = ui::make<ui::NavigationBar>();
    // A 44-point bar as wide as the screen, shown above the wheel as the field's input accessory.
    m_pickerAccessory->setFrame({ 0, 0, ui::Screen::main().size.width, 44 });
    m_pickerAccessory->setBarTintColor(ColorHelper::colorWithARGBString(ColorHelper::kThemeColor));
    m_pickerAccessory->setTintColor(ui::Color::white());
    auto item = std::make_shared<ui::NavigationItem>("");
    // The buttons hold a raw pointer plus a lifetime token; each tap checks the token first, so a
    // tap that arrives after the controller is gone does nothing.
    auto* self = this;
    auto alive = lifetimeToken();
    item->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>("取消", ui::BarButtonItemStyle::Bordered, [self, alive] {
        if (!alive.expired())
            self->pickerCancelAction();
    }));
    item->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>("确定", ui::BarButtonItemStyle::Bordered, [self, alive] {
        if (!alive.expired())
            self->pickerDoneAction();
    }));
    m_pickerAccessory->setItems({ item });
}

void RegisterViewController::basetting()
{
    // Order matters: the wheel must exist before addSubviewsOfPopviewSecond sets it as the
    // birthplace field's input view, and buildPanel must come first so that popView returns the
    // panel the fields go into.
    loadProvinces();
    buildWheel();
    buildPanel({ kPanelWidth, kPanelHeight });
    addSubviewsOfPopviewSecond();
}

namespace {

// Tag 0 is male and 1 is female; the image switches to the selected picture when the button is
// selected.
ui::ButtonPtr sexButton(const ui::Rect& frame, const char* title, int tag, const char* picture,
                        const char* selectedPicture)
{
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(frame);
    button->setTitle(title, ui::ControlState::Normal);
    button->setTag(tag);
    button->setImage(media::Image::named(picture), ui::ControlState::Normal);
    button->setImage(media::Image::named(selectedPicture), ui::ControlState::Selected);
    button->setTitleColor(ui::Color::black(), ui::ControlState::Normal);
    button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    button->setTitleEdgeInsets({ 0, 5, 0, 0 });
    button->setAdjustsImageWhenHighlighted(false);
    return button;
}

} // namespace

// Fields are laid out from the bottom up, 50 points apart. With h = 392: finish at y 297, school
// at 247, birthplace at 197, name at 147 and the sex buttons at 97.
void RegisterViewController::addSubviewsOfPopviewSecond()
{
    auto panel = popView();
    auto& defaults = foundation::UserDefaults::standard();
    const double h = kPanelHeight;

    auto finish = ui::Button::buttonWithType(ui::ButtonType::Custom);
    finish->setFrame({ 15, h - 95, 230, 40 });
    finish->setTitle("完成", ui::ControlState::Normal);
    finish->titleLabel()->setFont(ui::Font::systemFont(14));
    finish->setTitleColor(ui::Color::white(), ui::ControlState::Normal);
    finish->setBackgroundColor(ColorHelper::colorWithARGBString(ColorHelper::kThemeColor));
    finish->layer().setCornerRadius(6);
    finish->layer().setMasksToBounds(true);
    finish->setClipsToBounds(true);
    finish->addTarget(this, &RegisterViewController::finishClick, ui::ControlEvents::TouchUpInside);

    auto school = ui::make<ChooseSchoolView>();
    school->setFrame({ 15, finish->frame().y() - 50, 230, 35 });
    school->delegate = this;

    auto birthplace = ui::make<ETTextField>(ui::Rect { 15, school->frame().y() - 50, 230, 35 });
    birthplace->setPlaceholder("籍贯");
    birthplace->setInputView(m_picker);
    birthplace->setInputAccessoryView(m_pickerAccessory);
    // The birthplace field starts with the place name stored under kPlaceNameKey.
    birthplace->setText(defaults.stringForKey(kPlaceNameKey));
    birthplace->setDelegate(this);

    auto nameField = ui::make<ETTextField>(ui::Rect { 15, birthplace->frame().y() - 50, 230, 35 });
    nameField->setPlaceholder("姓名");
    nameField->setDelegate(this);

    const double sexY = nameField->frame().y() - 50;
    m_maleButton = sexButton({ 50, sexY, 60, 32 }, "男", 0, "male", "male_selected");
    m_femaleButton = sexButton({ 160, sexY, 60, 32 }, "女", 1, "female", "female_selected");
    for (const auto& button : { m_maleButton, m_femaleButton })
        button->addTarget(this, &RegisterViewController::chooseGender, ui::ControlEvents::TouchUpInside);
    // Any stored "sex" other than 0 starts with female selected; 0 starts with male.
    m_selectedSexButton = foundation::intOf(defaults.objectForKey("sex")) != 0 ? m_femaleButton : m_maleButton;
    m_selectedSexButton->setSelected(true);

    panel->addSubview(finish);
    panel->addSubview(school);
    panel->addSubview(birthplace);
    panel->addSubview(nameField);
    panel->addSubview(m_maleButton);
    panel->addSubview(m_femaleButton);
    // Kept as weak pointers only after the panel holds the views, so the panel owns them.
    m_chooseSchoolView = school;
    m_birthplaceField = birthplace;
    m_name = nameField;
}

void RegisterViewController::dismissKeyboard()
{
    // endEditing on the panel ends any field's editing, and the name field is then also resigned
    // directly.
    if (auto panel = popView())
        panel->endEditing(true);
    if (auto field = m_name.lock())
        field->resignFirstResponder();
}

void RegisterViewController::chooseGender(ui::Button& sender)
{
    // Tapping the button that is already selected does nothing, so it stays selected.
    if (&sender == m_selectedSexButton.get())
        return;
    m_selectedSexButton->setSelected(false);
    sender.setSelected(true);
    // The sender is only a reference, so the matching shared pointer is kept instead.
    m_selectedSexButton = &sender == m_maleButton.get() ? m_maleButton : m_femaleButton;
}

void RegisterViewController::onclickChooseSchoolView()
{
    // The search pop-up is given this pop-up's own size, 260 by 392.
    SearchViewController::openIn(*this, { kPanelWidth, kPanelHeight });
}

void RegisterViewController::changeSelectedSchool(const foundation::Notification& notification)
{
    const auto school = School::fromNoticeInfo(notification.userInfo);
    if (auto field = m_chooseSchoolView.lock())
        field->chooseLabel()->setText(school.name);
    // The id is kept as text and persisted at once, synchronized so that it reaches the store.
    schoolId = school.id.text();
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setObject(schoolId, kSchoolDefaultsKey);
    defaults.synchronize();
}

bool RegisterViewController::textFieldShouldBeginEditing(ui::TextField& textField)
{
    // The wheel reloads whenever the birthplace field starts editing, so its rows follow the
    // current arrays.
    if (&textField == m_birthplaceField.lock().get() && m_picker)
        m_picker->reloadAllComponents();
    return true;
}

int RegisterViewController::numberOfComponentsInPickerView(ui::PickerView&)
{
    return 2;
}

int RegisterViewController::numberOfRowsInComponent(ui::PickerView&, int component)
{
    // Component 0 counts provinces; any other component counts the current province's cities.
    return static_cast<int>(component == 0 ? provinceArray.size() : cityArray.size());
}

std::string RegisterViewController::titleForRow(ui::PickerView&, int row, int component)
{
    if (component == 0) {
        const auto* province = itemAt(provinceArray, row);
        return province ? province->state : std::string();
    }
    const auto* city = itemAt(cityArray, row);
    return city ? city->city : std::string();
}

void RegisterViewController::didSelectRow(ui::PickerView& pickerView, int row, int component)
{
    // Only a province change needs work here; a city row is read when "确定" is tapped.
    if (component != 0)
        return;
    cityArray = citiesOfProvince(row);
    // The city column goes back to row 0 before reloading, because the old row may not exist in
    // the new list.
    pickerView.selectRow(0, 1, false);
    pickerView.reloadComponent(1);
}

void RegisterViewController::pickerCancelAction()
{
    if (auto field = m_birthplaceField.lock())
        field->resignFirstResponder();
}

void RegisterViewController::pickerDoneAction()
{
    auto field = m_birthplaceField.lock();
    if (field)
        field->resignFirstResponder();
    if (!m_picker)
        return;
    // The cities are looked up again from the province row selected now, not taken from cityArray.
    const auto cities = citiesOfProvince(m_picker->selectedRowInComponent(0));
    // A province without cities chooses nothing.
    const auto* city = itemAt(cities, m_picker->selectedRowInComponent(1));
    // An out-of-range city row, as with a province without cities, leaves the field text and
    // cityId unchanged.
    if (!city)
        return;
    if (field)
        field->setText(city->city);
    cityId = static_cast<int>(city->cityId);
}
