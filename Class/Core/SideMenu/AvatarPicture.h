#pragma once
// The avatar the student chose on this device: "iconImage.png" in the
// documents folder, written whole by the side menu and the personal centre,
// and the photo source both of them offer for it. A picked photo may be large:
// its PNG is encoded on the global queue, and the file is written on the main
// loop once the bytes are back.

#include "Platform/Media/Image.h"
#include "Platform/UI/Controllers/ImagePickerController.h"

#include <filesystem>
#include <functional>
#include <string>

class AvatarPicture {
public:
    static constexpr const char* kFileName = "iconImage.png";
    static constexpr const char* kTakePhoto = "拍照";
    static constexpr const char* kLocalPhoto = "从相册中选取";

    static std::filesystem::path path();
    static bool exists();
    // The saved picture, or nullptr.
    static media::ImagePtr load();
    // The picture's PNG bytes written atomically over the file; the bytes, or "" when nothing was written.
    static std::string save(const media::Image& picture);
    // The same with the PNG encoded on the global queue: done (if any) runs on
    // the main loop once the file is written, with what save returns. Saves
    // follow one another in the order they were asked for.
    static void saveInBackground(media::ImagePtr picture, std::function<void(std::string png)> done);

    // Presents the platform's picker with editing allowed; false (after the
    // log line "该设备无摄像头") when the camera is asked for and there is none.
    static bool presentPicker(ui::ViewController& host, ui::ImagePickerSourceType source,
                              ui::WeakRef<ui::ImagePickerControllerDelegate> delegate);
};
