#pragma once
// The platform's image picker: one picture from the photo library or the
// camera (media::PhotoLibrary). It is presented modally; its delegate hears
// the pick or the cancel and dismisses it.

#include "Platform/UI/Controllers/PhotoPicker.h"
#include "Platform/UI/Views/TargetAction.h"

namespace ui {

class ImagePickerController;
class PhotoGridView;

enum class ImagePickerSourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    // By default hands on to didFinishPickingImage with the edited picture when
    // editing was allowed, else the original.
    virtual void didFinishPickingMediaWithInfo(ImagePickerController& picker, const PickedMedia& info);
    virtual void didFinishPickingImage(ImagePickerController& /*picker*/, media::ImagePtr /*image*/,
                                       const PickedMedia& /*editingInfo*/) {}
    // By default dismisses the picker.
    virtual void imagePickerControllerDidCancel(ImagePickerController& picker);
};

class ImagePickerController : public PhotoPicker {
public:
    std::string className() const override { return "ImagePickerController"; }

    static bool isSourceTypeAvailable(ImagePickerSourceType type);

    ImagePickerSourceType sourceType() const { return m_sourceType; }
    void setSourceType(ImagePickerSourceType value) { m_sourceType = value; }
    bool allowsEditing() const { return m_allowsEditing; }
    void setAllowsEditing(bool value) { m_allowsEditing = value; }
    ImagePickerControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(WeakRef<ImagePickerControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    void loadView() override;

    // One file only.
    bool pickFiles(const std::vector<std::filesystem::path>& files, std::string& error) override;
    void cancel() override;

private:
    WeakRef<ImagePickerControllerDelegate> m_delegate;
    bool m_allowsEditing { false };
    ImagePickerSourceType m_sourceType { ImagePickerSourceType::PhotoLibrary };
    void finish(const PickedMedia& info);
    std::shared_ptr<PhotoGridView> m_grid;
};

} // namespace ui
