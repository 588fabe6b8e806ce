/*
 * Lets a club screen pick pictures and upload them, keeping the addresses the uploads return.
 * choicePic shows a sheet whose first two buttons open the camera picker or the multi-photo
 * picker. Whichever picker finishes is dismissed, and its images go to uploadPictures, which
 * encodes each one as PNG in the background and uploads it. uploadDidFinish appends the address
 * pictureUrl finds in each reply, and a reply that arrives after this object's lifetime ends is
 * dropped.
 */
#include "Class/Club/ReplyPanels/ClubPictureUpload.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/SideMenu/AvatarPicture.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Media/ImageEncode.h"
#include "Platform/UI/Controllers/NavigationController.h"

ClubPictureUpload::ClubPictureUpload(ui::ViewController& host)
    : m_host(&host)
{
}

std::string ClubPictureUpload::joinedPictures() const
{
    // Three addresses give "a,b,c"; an empty list gives empty text.
    std::string joined;
    for (const auto& picture : m_pictures) {
        if (!joined.empty())
            joined += ",";
        joined += picture;
    }
    return joined;
}

void ClubPictureUpload::choicePic()
{
    // The host is held weakly; once it is gone no sheet is shown.
    auto* host = m_host.get();
    if (!host)
        return;
    auto sheet = ui::make<ui::ActionSheet>("", this, kCancel, "", std::vector<std::string> { kTakePhoto, kLocalPhoto });
    sheet->showInView(host->view().get());
}

void ClubPictureUpload::clickedButtonAtIndex(ui::ActionSheet&, int buttonIndex)
{
    // Index 0 is "拍照" and 1 is "从相册中选取"; any other index, such as the cancel button, does nothing.
    if (buttonIndex == 0)
        takePhoto();
    else if (buttonIndex == 1)
        LocalPhoto();
}

void ClubPictureUpload::takePhoto()
{
    if (auto* host = m_host.get())
        AvatarPicture::presentPicker(*host, ui::ImagePickerSourceType::Camera, this);
}

void ClubPictureUpload::LocalPhoto()
{
    auto* host = m_host.get();
    if (!host)
        return;
    auto picker = std::make_shared<ui::MultiPhotoPickerController>();
    picker->setAllowsMultipleSelection(true);
    picker->setMinimumNumberOfSelection(0);
    picker->setMaximumNumberOfSelection(0);
    picker->setTexts(m_pickerTexts);
    picker->setDelegate(this);
    host->presentViewController(std::make_shared<ui::NavigationController>(picker), true);
}

void ClubPictureUpload::didFinishPickingImage(ui::ImagePickerController& picker, media::ImagePtr image,
                                              const ui::PickedMedia&)
{
    picker.dismissViewController(true);
    // A camera result with no image uploads nothing.
    if (image)
        uploadPictures({ image });
}

void ClubPictureUpload::imagePickerControllerDidCancel(ui::ImagePickerController& picker)
{
    picker.dismissViewController(true);
}

void ClubPictureUpload::didFinishPickingMediaWithInfo(ui::MultiPhotoPickerController& picker,
                                                      const std::vector<ui::PickedMedia>& info)
{
    picker.dismissViewController(true);
    std::vector<media::ImagePtr> pictures;
    for (const auto& media : info) {
        // Only media that carry an original image are kept; an empty result starts no upload.
        if (auto picture = media.image(ui::PickedMedia::kOriginalImage))
            pictures.push_back(std::move(picture));
    }
    uploadPictures(pictures);
}

void ClubPictureUpload::didCancel(ui::MultiPhotoPickerController& picker)
{
    picker.dismissViewController(true);
}

void ClubPictureUpload::uploadPictures(const std::vector<media::ImagePtr>& pictures)
{
    // Encoded on the global queue, one after another, so the uploads start in
    // the order of the pictures; a picture picked is sent even if its screen
    // goes meanwhile, only the reply is then let go.
    for (const auto& picture : pictures) {
        media::encodeInBackground(picture, media::PictureEncoding::png(), [this, life = lifetimeToken()](std::optional<std::string> png) {
            if (!png) {
                foundation::log("社团图片编码失败");
                return;
            }
            PictureUpload::upload(PictureUploadVariant::Png, std::move(*png), [this, life](const PictureUploadResult& upload) {
                // The upload still runs, but its result is dropped once the lifetime token has
                // expired.
                if (!life.expired())
                    uploadDidFinish(upload);
            });
        });
    }
}

void ClubPictureUpload::uploadDidFinish(const PictureUploadResult& upload)
{
    // A failed upload logs the client's error text, or a placeholder when it is empty, and leaves
    // the list unchanged.
    if (!upload.ok) {
        // The client's error text names no address.
        foundation::log("社团图片上传失败: " + (upload.result.error.empty() ? std::string("no text reply") : upload.result.error));
        return;
    }
    auto url = pictureUrl(upload.text, ApiRequest::rootUrl());
    if (!url) {
        foundation::log("社团图片上传: the reply holds no picture address");
        return;
    }
    // Addresses are added in the order replies arrive, not the order the pictures were picked.
    m_pictures.push_back(std::move(*url));
}

std::optional<std::string> ClubPictureUpload::pictureUrl(const std::string& replyText, const std::string& root)
{
    // An empty root would match at position 0 of any reply, so it gives nullopt.
    if (root.empty())
        return std::nullopt;
    const size_t first = replyText.find(root);
    if (first == std::string::npos)
        return std::nullopt;
    const size_t start = first + root.size();
    const size_t next = replyText.find(root, start);
    // With root "ROOT" and reply "ok ROOT/p/1.png ROOT/p/2.png", start lands just after the first
    // "ROOT", next is the second one, and rest is "/p/1.png ", so "ROOT/p/1.png " goes to
    // PictureUpload::address; with no second root, rest runs to the end of the reply.
    const std::string rest = replyText.substr(start, next == std::string::npos ? std::string::npos : next - start);
    return PictureUpload::address(root + rest);
}
