#pragma once
// The form on which a student offers an item: name, category, condition,
// price, details and at most one photo. The category and condition come from
// one shared picker; the commit checks the form, uploads the photo (JPEG)
// if there is one and sends the item. Its layout, named after the class,
// gives the fields and buttons.

#include "Class/Core/Widgets/KXTextField.h"
#include "Class/Core/Shell/SuperViewController.h"
#include "Class/Market/MarketPublishConfig.h"

#include "Platform/UI/Controllers/ActionSheet.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Controllers/ImagePickerController.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controllers/NavigationBar.h"
#include "Platform/UI/Controls/PickerView.h"
#include "Platform/UI/Controls/ProgressHUD.h"
#include "Platform/UI/Text/TextView.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct ApiReply;
struct PictureUploadResult;

class MarketPublishController : public SuperViewController,
                                public ui::TextFieldDelegate,
                                public ui::TextViewDelegate,
                                public ui::PickerViewDataSource,
                                public ui::PickerViewDelegate,
                                public ui::ActionSheetDelegate,
                                public ui::ImagePickerControllerDelegate,
                                public ui::GestureRecognizerDelegate {
public:
    SCREEN_CLASS(MarketPublishController)

    static constexpr std::array<const char*, 8> categorys { "书籍音响", "数码用品", "学习用品", "体育用品",
                                                             "饰品摆设", "服装", "植物宠物", "稀奇万一" };
    static constexpr std::array<const char*, 7> olds { "全新", "9新", "8新", "7新", "6新", "5新以下", "损坏" };
    static constexpr const char* kPhotoHint = "添加照片";
    static constexpr const char* kTakePhoto = "拍照";
    static constexpr const char* kChoosePhoto = "照片";
    static constexpr double kPriceShift = 60;
    static constexpr double kDetailShift = 100;
    static constexpr double kShiftDuration = 0.3;
    // The screen height on which the price field is not covered.
    static constexpr double kTallScreenHeight = 568;

    // The layout's outlets.
    std::shared_ptr<KXTextField> productName;
    std::shared_ptr<KXTextField> category;
    std::shared_ptr<KXTextField> oldNew;
    std::shared_ptr<KXTextField> price;
    ui::TextViewPtr detail;
    ui::ButtonPtr commit;
    ui::ButtonPtr photoButton;
    // "添加照片" under the empty photo button; hidden once a photo is set.
    ui::LabelPtr photoHint;

    void loadView() override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return m_statusBarStyle; }

    // Called once the server has taken the item, before the form closes: the
    // screen that opened the form shows its list afresh, with the new item.
    std::function<void()> onPublished;

    // The commit button's action.
    void commitDatas();
    // The photo button's action.
    void photoAction();
    // The accessory bar's buttons.
    void pickerDone();
    void pickerCancel();
    // A tap on the form outside the fields.
    void endEditing();

    const std::shared_ptr<ui::PickerView>& picker() const { return m_picker; }
    const std::shared_ptr<ui::NavigationBar>& pickerAccessory() const { return m_pickerAccessory; }
    ui::TextField* editText() const { return m_editText; }
    const std::string& fileString() const { return m_fileString; }
    const ui::ProgressHUDPtr& progressHUD() const { return m_hud; }

    // ui::TextFieldDelegate
    void textFieldDidBeginEditing(ui::TextField& textField) override;
    void textFieldDidEndEditing(ui::TextField& textField) override;
    bool shouldChangeCharactersInRange(ui::TextField& textField, ui::Range range, const std::string& text) override;
    bool textFieldShouldReturn(ui::TextField& textField) override;
    // ui::TextViewDelegate
    void textViewDidBeginEditing(ui::TextView& textView) override;
    void textViewDidEndEditing(ui::TextView& textView) override;
    // ui::PickerViewDataSource / ui::PickerViewDelegate
    int numberOfComponentsInPickerView(ui::PickerView& pickerView) override;
    int numberOfRowsInComponent(ui::PickerView& pickerView, int component) override;
    std::string titleForRow(ui::PickerView& pickerView, int row, int component) override;
    // ui::ActionSheetDelegate
    void clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;
    // ui::ImagePickerControllerDelegate
    void didFinishPickingMediaWithInfo(ui::ImagePickerController& picker, const ui::PickedMedia& info) override;
    void imagePickerControllerDidCancel(ui::ImagePickerController& picker) override;
    // ui::GestureRecognizerDelegate: the form's tap leaves the fields and buttons their own touches.
    bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, const ui::Touch& touch) override;

protected:
    void screenDidLoad() override;

private:
    void buildPicker();
    void styleForm();
    // The rows the picker offers for the field it serves.
    int pickerRowCount() const;
    void shiftView(double up);
    void openPicker(ui::ImagePickerSourceType source);
    // The first complaint about the form, or "" when it can be sent.
    std::string formComplaint() const;
    void uploadPhoto(media::ImagePtr photo);
    void uploadEncodedPhoto(std::optional<std::string> jpeg);
    void photoDidUpload(const PictureUploadResult& upload);
    void submit();
    void submitDidReply(const ApiReply& reply);

    MarketPublishConfig m_config;
    std::shared_ptr<ui::PickerView> m_picker;
    std::shared_ptr<ui::NavigationBar> m_pickerAccessory;
    ui::TextField* m_editText { nullptr };
    std::string m_fileString;
    ui::ProgressHUDPtr m_hud;
    ui::StatusBarStyle m_statusBarStyle { ui::StatusBarStyle::LightContent };
};
