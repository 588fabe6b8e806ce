#pragma once
// The pictures a club screen attaches to what it sends. The student takes a
// photo or picks several from the library; each picture is encoded on the
// global queue and uploaded as soon as it is, all side by side, and each
// reply's address joins the screen's picture list in the order the uploads
// finish. Requests send the list joined by ",".
//
// A screen owns one as a member; an upload that finishes after its screen
// is gone changes nothing.

#include "Class/Core/Requests/PictureUpload.h"

#include "Platform/Media/Image.h"
#include "Platform/UI/Controllers/ActionSheet.h"
#include "Platform/UI/Controllers/ImagePickerController.h"
#include "Platform/UI/Controllers/MultiPhotoPickerController.h"
#include "Platform/UI/Views/TargetAction.h"
#include "Platform/UI/Controllers/ViewController.h"

#include <optional>
#include <string>
#include <vector>

class ClubPictureUpload : public ui::Lifetime,
                          public ui::ActionSheetDelegate,
                          public ui::ImagePickerControllerDelegate,
                          public ui::MultiPhotoPickerControllerDelegate {
public:
    static constexpr const char* kTakePhoto = "拍照";
    static constexpr const char* kLocalPhoto = "从相册中选取";
    static constexpr const char* kCancel = "取消";

    // host presents the sheet and the pickers; it is not owned.
    explicit ClubPictureUpload(ui::ViewController& host);

    // The picture addresses, in the order their uploads finished.
    const std::vector<std::string>& pictures() const { return m_pictures; }
    // The list joined by ","; empty text while the list is empty.
    std::string joinedPictures() const;
    // After a reply went out with them (the screens' choice).
    void clear() { m_pictures.clear(); }

    // The multi-photo picker's texts, for screens that give their own.
    void setPickerTexts(ui::MultiPhotoPickerTexts texts) { m_pickerTexts = std::move(texts); }

    // The photo source sheet: "拍照", "从相册中选取", "取消".
    void choicePic();
    void takePhoto();
    void LocalPhoto();
    // One upload per picture, each started once its picture is encoded.
    void uploadPictures(const std::vector<media::ImagePtr>& pictures);

    // The address in an upload reply: the text after the first API root up
    // to the next one, with the root in front again, trimmed of white space.
    // nullopt without the root, or when what is left holds "," or a control
    // character (the list is joined by ",").
    static std::optional<std::string> pictureUrl(const std::string& replyText, const std::string& root);

    // ui::ActionSheetDelegate
    void clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;
    // ui::ImagePickerControllerDelegate: the camera's picture.
    void didFinishPickingImage(ui::ImagePickerController& picker, media::ImagePtr image,
                               const ui::PickedMedia& editingInfo) override;
    void imagePickerControllerDidCancel(ui::ImagePickerController& picker) override;
    // ui::MultiPhotoPickerControllerDelegate: the library's pictures.
    void didFinishPickingMediaWithInfo(ui::MultiPhotoPickerController& picker, const std::vector<ui::PickedMedia>& info) override;
    void didCancel(ui::MultiPhotoPickerController& picker) override;
    using ui::ImagePickerControllerDelegate::didFinishPickingMediaWithInfo;

private:
    void uploadDidFinish(const PictureUploadResult& upload);

    ui::WeakRef<ui::ViewController> m_host;
    ui::MultiPhotoPickerTexts m_pickerTexts;
    std::vector<std::string> m_pictures;
};
