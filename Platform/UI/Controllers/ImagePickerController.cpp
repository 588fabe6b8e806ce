/*
 * Shows the library's photos in a grid and turns a tap, or a direct call to pickFiles, into one
 * decoded picture for the delegate. pickFiles checks the request, sets the picking flag and
 * decodes the file in the background. The callback clears the flag and passes the result through
 * finish to the delegate. Cancel goes to the delegate, whose default dismisses the picker, or
 * dismisses directly when there is no delegate.
 */
#include "Platform/UI/Controllers/ImagePickerController.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Media/PhotoLibrary.h"
#include "Platform/UI/Controls/PhotoGridView.h"
#include "Platform/UI/Views/Window.h"

namespace ui {

void ImagePickerControllerDelegate::didFinishPickingMediaWithInfo(ImagePickerController& picker, const PickedMedia& info)
{
    // The edited picture wins only when editing is allowed and one exists; a record with no edited
    // image falls back to the original.
    didFinishPickingImage(picker, picker.allowsEditing() && info.editedImage ? info.editedImage : info.originalImage, info);
}

void ImagePickerControllerDelegate::imagePickerControllerDidCancel(ImagePickerController& picker)
{
    picker.dismissViewController(true);
}

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType type)
{
    // Only the camera depends on the device; every other source counts as available.
    if (type == ImagePickerSourceType::Camera)
        return media::PhotoLibrary::hasCamera();
    return true;
}

void ImagePickerController::loadView()
{
    m_grid = make<PhotoGridView>(Screen::main().bounds(), media::PhotoLibrary::photos());
    // The grid lists the library's photos whatever the source; only its title follows the source
    // type.
    m_grid->setTitle(m_sourceType == ImagePickerSourceType::Camera ? "相机" : "照片");
    m_grid->rightButton()->setTitle("取消");
    m_grid->rightButton()->addTarget(this, &ImagePickerController::cancel, ControlEvents::TouchUpInside);
    m_grid->setOnPhotoTap([this, life = lifetimeToken()](size_t index) {
        if (life.expired())
            return;
        std::string error;
        // The error text is dropped here, so a refused tap does nothing visible.
        pickFiles({ m_grid->photos().at(index) }, error);
    });
    setView(m_grid);
}

bool ImagePickerController::pickFiles(const std::vector<std::filesystem::path>& files, std::string& error)
{
    if (files.size() != 1) {
        error = "the image picker takes one picture";
        return false;
    }
    // A pick stays in flight until the background callback clears the flag; taps meanwhile are
    // refused.
    if (isPicking()) {
        error = "a photo is being picked";
        return false;
    }
    const std::filesystem::path file = files.front();
    if (!media::PhotoLibrary::looksLoadable(file)) {
        error = "no picture in " + file.string();
        return false;
    }
    // Decoded whole, as the delegate keeps and sends it, but off the main loop.
    setPicking(true);
    media::PhotoLibrary::loadInBackground(file, {}, lifetimeToken(), [this, life = lifetimeToken(), file](const media::ImagePtr& picture) {
        if (life.expired())
            return;
        // The flag is cleared before the result is checked, so a failed decode still lets the next
        // pick start; a failure is only logged and the delegate hears nothing.
        setPicking(false);
        if (!picture) {
            foundation::log("no picture in " + file.string());
            return;
        }
        finish(PickedMedia::fromPicture(file, picture, m_allowsEditing));
    });
    return true;
}

void ImagePickerController::finish(const PickedMedia& info)
{
    // The delegate may dismiss and so release the picker: keep it for the call.
    auto self = std::static_pointer_cast<ImagePickerController>(shared_from_this());
    // The delegate is held weakly; if it is gone, nothing happens and the picker stays on screen.
    if (auto target = m_delegate.get())
        target->didFinishPickingMediaWithInfo(*self, info);
}

void ImagePickerController::cancel()
{
    // The same keep-alive as finish, since the delegate's default cancel dismisses the picker.
    auto self = std::static_pointer_cast<ImagePickerController>(shared_from_this());
    if (auto target = m_delegate.get())
        target->imagePickerControllerDidCancel(*self);
    else
        dismissViewController(true);
}

} // namespace ui
