#include "Class/Core/SideMenu/AvatarPicture.h"

#include "Platform/Foundation/AtomicFile.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Media/PhotoLibrary.h"

#include <system_error>

std::filesystem::path AvatarPicture::path()
{
    return foundation::Paths::documentPath(kFileName);
}

bool AvatarPicture::exists()
{
    std::error_code error;
    return std::filesystem::is_regular_file(path(), error);
}

media::ImagePtr AvatarPicture::load()
{
    return exists() ? media::PhotoLibrary::load(path()) : nullptr;
}

std::string AvatarPicture::save(const media::Image& picture)
{
    const auto png = picture.pngData();
    if (!png || !foundation::writeFileAtomically(path(), *png)) {
        foundation::log("头像保存失败");
        return {};
    }
    foundation::log(path().string());
    return *png;
}

bool AvatarPicture::presentPicker(ui::ViewController& host, ui::ImagePickerSourceType source,
                                  ui::WeakRef<ui::ImagePickerControllerDelegate> delegate)
{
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
