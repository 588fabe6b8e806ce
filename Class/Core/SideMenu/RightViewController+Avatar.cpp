// The new avatar: the photo source sheet, the picker, the saved file, the
// picture upload and the address sent for review.

#include "Class/Core/SideMenu/RightViewController.h"

#include "Class/Core/Requests/ApiReply.h"
#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/SideMenu/AvatarPicture.h"
#include "Class/Core/Requests/PictureUpload.h"
#include "Class/Core/Helpers/Retain.h"
#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"

namespace {

constexpr const char* kResponseStringKey = "responseString";

} // namespace

void RightViewController::onefingerswip()
{
    auto sheet = ui::make<ui::ActionSheet>("", this, "取消", "",
                                           std::vector<std::string> { AvatarPicture::kTakePhoto, AvatarPicture::kLocalPhoto });
    sheet->showInView(view().get());
}

void RightViewController::clickedButtonAtIndex(ui::ActionSheet& /*actionSheet*/, int buttonIndex)
{
    if (buttonIndex == 0)
        takePhoto();
    else if (buttonIndex == 1)
        LocalPhoto();
}

void RightViewController::takePhoto()
{
    AvatarPicture::presentPicker(*this, ui::ImagePickerSourceType::Camera, this);
}

void RightViewController::LocalPhoto()
{
    AvatarPicture::presentPicker(*this, ui::ImagePickerSourceType::PhotoLibrary, this);
}

void RightViewController::didFinishPickingImage(ui::ImagePickerController& picker, media::ImagePtr image,
                                                const ui::PickedMedia& /*editingInfo*/)
{
    picker.dismissViewController(true);
    if (!image)
        return;
    AvatarPicture::saveInBackground(std::move(image), [self = retain(*this)](std::string png) {
        if (!png.empty())
            self->uploadAvatar(std::move(png));
    });
}

void RightViewController::uploadAvatar(std::string png)
{
    PictureUpload::upload(PictureUploadVariant::Png, std::move(png), [self = retain(*this)](const PictureUploadResult& upload) {
        if (!upload.ok) {
            foundation::log("头像上传失败: " + upload.result.error);
            return;
        }
        // The whole reply is the address, as the other uploads read theirs:
        // the white space around it is no part of it, and a reply that holds
        // none is not sent for review.
        auto address = PictureUpload::address(upload.text);
        if (!address) {
            foundation::log("头像上传: the reply holds no picture address");
            return;
        }
        foundation::UserDefaults::standard().setObject(*address, kResponseStringKey);
        self->postImageUrl();
    });
}

void RightViewController::postImageUrl()
{
    auto& defaults = foundation::UserDefaults::standard();
    const auto stored = defaults.stringForKeyIfPresent("id");
    // This action is sent without timestamp and sign, as its server expects.
    const net::Fields fields { { "student_id", stored ? *stored : std::string("-1") },
                               { "url", defaults.stringForKey(kResponseStringKey) } };
    net::HttpClient::shared().postForm(ApiRequest::actionUrl(ApiApplication::School, "Student/chgStudentHead"), fields,
                                       [self = retain(*this)](net::HttpResult& result) {
                                           self->headDidReply(ApiReply::from(std::move(result)));
                                       });
}

void RightViewController::headDidReply(const ApiReply& reply)
{
    if (!reply.check())
        return;
    if (reply.isObject() && reply.error() == 0)
        AlertText { "提示", kReviewMessage }.show();
}
