#pragma once
// The profile form: name, sex, birth date, e-mail, school, college,
// specialty, grade and class. Edits go into the user defaults at once (the
// form state, partly the profile's own keys); the submit button saves them
// with Student/regStudent4 and tells the app with "MyNotificationCenter".

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Accounts/ChooseSchoolView.h"
#include "Class/Core/Accounts/ChooseSchoolViewDelegate.h"
#include "Class/Core/Accounts/ProfileChoice.h"
#include "Class/Core/Widgets/KXTextField.h"
#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Controls/DatePicker.h"
#include "Platform/UI/Controllers/NavigationBar.h"
#include "Platform/UI/Controls/PickerView.h"
#include "Platform/UI/Controls/ProgressHUD.h"
#include "Platform/UI/Lists/ScrollView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ApiReply;

class CompleteStudentInfoController : public SuperViewController,
                                      public ui::TextFieldDelegate,
                                      public ui::PickerViewDataSource,
                                      public ui::PickerViewDelegate,
                                      public ui::AlertViewDelegate,
                                      public ChooseSchoolViewDelegate {
public:
    SCREEN_CLASS(CompleteStudentInfoController)

    std::shared_ptr<ui::ScrollView> scrollView;
    std::shared_ptr<KXTextField> nameText, birthDate, email, college, specialty, nianji, classes;
    std::shared_ptr<ui::Button> button1, button2;
    int sex1 { 0 };
    std::shared_ptr<ChooseSchoolView> chooseSchoolView;
    std::string schoolId;
    std::shared_ptr<ui::DatePicker> datePicker;
    std::shared_ptr<ui::PickerView> picker;
    std::shared_ptr<ui::NavigationBar> pickerAccessory;
    std::vector<ProfileChoice> collegeArray;
    std::vector<ProfileChoice> specialtyArray;
    std::vector<ProfileChoice> nianjiArray;
    // The list field whose list the picker shows, or nullptr.
    KXTextField* editText { nullptr };

    // The id each picker field carries beside its name (0: none).
    int collegeId() const { return m_collegeId; }
    int specialtyId() const { return m_specialtyId; }
    int gradeId() const { return m_gradeId; }
    std::shared_ptr<ui::Button> submitButton() const { return m_submit; }

    void buttonClicked(ui::Button* sender);
    void pickerCancelAction();
    void pickerDoneAction();
    void change();
    void commitClick();
    void saveData();

    // ui::TextFieldDelegate (every field but the birth date)
    bool textFieldShouldBeginEditing(ui::TextField& textField) override;
    void textFieldDidEndEditing(ui::TextField& textField) override;
    bool textFieldShouldReturn(ui::TextField& textField) override;
    // ui::PickerViewDataSource / ui::PickerViewDelegate
    int numberOfComponentsInPickerView(ui::PickerView&) override { return 1; }
    int numberOfRowsInComponent(ui::PickerView& pickerView, int component) override;
    std::string titleForRow(ui::PickerView& pickerView, int row, int component) override;
    // ui::AlertViewDelegate
    void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;
    // ChooseSchoolViewDelegate
    void onclickChooseSchoolView() override;

    static constexpr double kContentTail = 20;

protected:
    void screenDidLoad() override;
    void screenWillAppear(bool animated) override;

private:
    // Whether the form is the page its navigation controller shows.
    bool isOnStack() const;
    void setupUI();
    void buildPickers();
    std::shared_ptr<KXTextField> addField(double y, const std::string& placeholder, const std::string& text);
    void changeSelectedSchool(const foundation::Notification& notification);
    void writeTypedFields();
    // A piece of the form's state the student changed, kept in one write;
    // "保存失败" when the preferences could not take it.
    void keepFormState(const std::function<void(foundation::UserDefaults&)>& write);
    void showSex();
    // The list that belongs to a list field, and its form-state keys.
    const std::vector<ProfileChoice>& listOf(const KXTextField* field) const;
    void takeEntry(KXTextField& field, const ProfileChoice& entry);

    void requestList(const std::string& path, net::Fields fields, std::vector<ApiSign> signs,
                     void (CompleteStudentInfoController::*didReply)(const ApiReply&));
    void endListRequest();
    void collegesDidReply(const ApiReply& reply);
    void specialtiesDidReply(const ApiReply& reply);
    void gradesDidReply(const ApiReply& reply);
    void saveDidReply(const ApiReply& reply);

    int m_collegeId { 0 };
    int m_specialtyId { 0 };
    int m_gradeId { 0 };
    std::shared_ptr<ui::Button> m_submit;
    int m_listRequests { 0 };
    ui::ProgressHUDPtr m_listHUD;
    bool m_saving { false };
    foundation::ObserverToken m_schoolObserver;
    foundation::ObserverToken m_changePhoneObserver;
};
