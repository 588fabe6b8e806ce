// The photo of the form: the source sheet, the picker, the picked photo on the button.

#include "Class/Market/MarketPublishController.h"

#include "Platform/UI/Controllers/NavigationController.h"

void MarketPublishController::photoAction()
{
    auto sheet = ui::make<ui::ActionSheet>("", this, "取消", kTakePhoto, std::vector<std::string> { kChoosePhoto });
    sheet->showInView(view().get());
}

void MarketPublishController::clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex)
{
    const auto title = actionSheet.buttonTitleAtIndex(buttonIndex);
    if (title == kTakePhoto)
        openPicker(ui::ImagePickerSourceType::Camera);
    else if (title == kChoosePhoto)
        openPicker(ui::ImagePickerSourceType::PhotoLibrary);
}

void MarketPublishController::openPicker(ui::ImagePickerSourceType source)
{
    if (!ui::ImagePickerController::isSourceTypeAvailable(source))
        return;
    auto navigation = navigationController();
    if (!navigation)
        return;
    // The platform's picker offers pictures only, which is all this form takes.
    auto picker = std::make_shared<ui::ImagePickerController>();
    picker->setSourceType(source);
    picker->setAllowsEditing(false);
    picker->setDelegate(this);
    m_statusBarStyle = ui::StatusBarStyle::Default;
    navigation->presentViewController(picker, true);
}

void MarketPublishController::didFinishPickingMediaWithInfo(ui::ImagePickerController& picker, const ui::PickedMedia& info)
{
    picker.dismissViewController(true);
    m_statusBarStyle = ui::StatusBarStyle::LightContent;
    if (!info.originalImage)
        return;
    photoButton->setImage(info.originalImage, ui::ControlState::Normal);
    photoButton->setImage(nullptr, ui::ControlState::Highlighted);
    // A photo smaller than the button would leave the hint's text around it.
    photoHint->setHidden(true);
}

void MarketPublishController::imagePickerControllerDidCancel(ui::ImagePickerController& picker)
{
    picker.dismissViewController(true);
    m_statusBarStyle = ui::StatusBarStyle::LightContent;
}
