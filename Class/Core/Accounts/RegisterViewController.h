#pragma once
// The registration pop-up for a number the server does not know yet: name,
// sex, school (from the school search pop-up) and native place (a province
// and city wheel). An accepted registration signs the student in and stores
// the profile. Laid over a navigation controller's view like the login pop-up.

#include "Class/Core/Accounts/ChooseSchoolView.h"
#include "Class/Core/Accounts/ChooseSchoolViewDelegate.h"
#include "Class/Core/Accounts/City.h"
#include "Class/Core/Accounts/Province.h"
#include "Class/Core/Accounts/StudentProfile.h"
#include "Class/Core/Widgets/ETTextField.h"
#include "Class/Core/Shell/PopupController.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controllers/NavigationBar.h"
#include "Platform/UI/Controls/PickerView.h"
#include "Platform/UI/Controls/ProgressHUD.h"
#include "Platform/UI/Text/TextField.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ApiReply;
class SignInReply;
class StudentRecord;

namespace ui {
class NavigationController;
}

class RegisterViewController : public PopupController,
                               public ui::TextFieldDelegate,
                               public ui::PickerViewDataSource,
                               public ui::PickerViewDelegate,
                               public ChooseSchoolViewDelegate {
public:
    SCREEN_CLASS(RegisterViewController)

    // Create, add as child of the navigation controller, hand over the
    // number (nullopt: none), add the view on the navigation controller's view.
    static std::shared_ptr<RegisterViewController> openOver(ui::NavigationController& navigationController,
                                                            std::optional<std::string> mobile);

    // The number handed over by the opener.
    std::optional<std::string> mobile;
    std::string schoolId;
    int cityId { 0 };
    std::vector<Province> provinceArray;
    std::vector<City> cityArray;

    void basetting();
    void addSubviewsOfPopviewSecond();

    void changeSelectedSchool(const foundation::Notification& notification);
    void dismissKeyboard() override;
    void chooseGender(ui::Button& sender);
    void finishClick();
    void finishRegister();
    // The new student's profile, stored with the registration's "id".
    void getStudentInfo(const SignInReply& accepted);
    void saveData(const StudentRecord& record);
    void pickerCancelAction();
    void pickerDoneAction();

    // ChooseSchoolViewDelegate
    void onclickChooseSchoolView() override;
    // ui::TextFieldDelegate
    bool textFieldShouldBeginEditing(ui::TextField& textField) override;
    // ui::PickerViewDataSource / ui::PickerViewDelegate
    int numberOfComponentsInPickerView(ui::PickerView& pickerView) override;
    int numberOfRowsInComponent(ui::PickerView& pickerView, int component) override;
    std::string titleForRow(ui::PickerView& pickerView, int row, int component) override;
    void didSelectRow(ui::PickerView& pickerView, int row, int component) override;

    // The Student/regStudent2 call for the form as it stands (for the request-builder checks).
    struct Registration {
        std::string mobile;
        std::string name;
        int sex { 0 };
        std::string schoolId;
        long long place { 0 };
    };
    Registration registration() const;

    std::shared_ptr<ETTextField> name() const { return m_name.lock(); }
    std::shared_ptr<ETTextField> birthplaceField() const { return m_birthplaceField.lock(); }
    std::shared_ptr<ChooseSchoolView> chooseSchoolView() const { return m_chooseSchoolView.lock(); }
    const std::shared_ptr<ui::PickerView>& picker() const { return m_picker; }
    const std::shared_ptr<ui::NavigationBar>& pickerAccessory() const { return m_pickerAccessory; }
    const ui::ButtonPtr& selectedSexButton() const { return m_selectedSexButton; }

    static constexpr double kPanelWidth = 260;
    static constexpr double kPanelHeight = 392;
    static constexpr const char* kSchoolDefaultsKey = "sd";
    static constexpr const char* kPlaceNameKey = "placeName";

protected:
    void screenDidLoad() override;

private:
    void loadProvinces();
    void buildWheel();
    void registrationDidReply(const ApiReply& reply);
    // The province's cities (empty when there is no such province).
    std::vector<City> citiesOfProvince(int row) const;

    std::weak_ptr<ETTextField> m_name;
    std::weak_ptr<ETTextField> m_birthplaceField;
    std::weak_ptr<ChooseSchoolView> m_chooseSchoolView;
    std::shared_ptr<ui::PickerView> m_picker;
    std::shared_ptr<ui::NavigationBar> m_pickerAccessory;
    ui::ButtonPtr m_selectedSexButton;
    ui::ButtonPtr m_maleButton;
    ui::ButtonPtr m_femaleButton;
    foundation::ObserverToken m_schoolObserver;
    // The school the registration was sent with, by its id and name.
    StudentProfile::School m_sentSchool;
};
