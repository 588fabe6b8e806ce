/*
 * Keeps the avatar as one PNG file in the documents folder. Both save paths end in writePng, which
 * writes the bytes atomically and returns them. If encoding gave nothing or the write failed, it
 * logs and returns "". load reads the file only when a regular file is at the path. presentPicker
 * checks the source before it builds any picker.
 */
#include "Class/Core/SideMenu/AvatarPicture.h"

#include "Platform/Foundation/AtomicFile.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Media/ImageEncode.h"
#include "Platform/Media/PhotoLibrary.h"

#include <optional>
#include <system_error>

std::filesystem::path AvatarPicture::path()
{
    return foundation::Paths::documentPath(kFileName);
}

bool AvatarPicture::exists()
{
    std::error_code error;
    // The error_code form means a missing or unreadable path gives false instead of throwing.
    return std::filesystem::is_regular_file(path(), error);
}

media::ImagePtr AvatarPicture::load()
{
    return exists() ? media::PhotoLibrary::load(path()) : nullptr;
}

namespace {

std::string writePng(const std::optional<std::string>& png)
{
    // Unset bytes (a failed encoding) are handled the same way as a failed write.
    if (!png || !foundation::writeFileAtomically(AvatarPicture::path(), *png)) {
        foundation::log("头像保存失败");
        return {};
    }
    // On success the path written is logged.
    foundation::log(AvatarPicture::path().string());
    return *png;
}

} // namespace

std::string AvatarPicture::save(const media::Image& picture)
{
    return writePng(picture.pngData());
}

void AvatarPicture::saveInBackground(media::ImagePtr picture, std::function<void(std::string png)> done)
{
    media::encodeInBackground(std::move(picture), media::PictureEncoding::png(),
                              [done = std::move(done)](std::optional<std::string> png) {
                                  auto written = writePng(png);
                                  // done is optional. It gets the result even when that result is
                                  // "".
                                  if (done)
                                      done(std::move(written));
                              });
}

bool AvatarPicture::presentPicker(ui::ViewController& host, ui::ImagePickerSourceType source,
                                  ui::WeakRef<ui::ImagePickerControllerDelegate> delegate)
{
    // An unavailable source returns false before any picker is made. The log line speaks of the
    // camera whatever source was asked for.
    if (!ui::ImagePickerController::isSourceTypeAvailable(source)) {
        foundation::log("该设备无摄像头");
        return false;
    }
    auto picker = std::make_shared<ui::ImagePickerController>();
    picker->setSourceType(source);
    picker->setAllowsEditing(true);
    picker->setDelegate(delegate);
    host.presentViewController(picker, true);
    return true;
}
