/*
 * Makes the capture devices. A file camera decodes its picture once on the global queue into a
 * mutex-guarded holder that it shares with that work. A video camera only records its device path.
 * defaultDeviceWithMediaType picks between them from the CAMERA_IMAGE setting and whether
 * /dev/video0 exists.
 */
#include "Platform/Media/CaptureDevice.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Media/PhotoLibrary.h"

#include <filesystem>
#include <mutex>

namespace media {

namespace {

constexpr const char* kVideoDevicePath = "/dev/video0";

void registerDefaults()
{
    static std::once_flag once;
    // call_once registers the default once even under concurrent callers; the empty default means
    // no picture is set.
    std::call_once(once, [] { foundation::Settings::registerDefault("CAMERA_IMAGE", ""); });
}

} // namespace

std::shared_ptr<CaptureDevice> CaptureDevice::fileCamera(const std::string& path)
{
    if (!PhotoLibrary::looksLoadable(path))
        return nullptr;
    auto device = std::make_shared<CaptureDevice>();
    device->m_kind = Kind::File;
    device->m_path = path;
    device->m_filePicture = std::make_shared<FilePicture>();
    // A camera picture may be a large photo: decoded on the global queue, whole, as the QR reader needs it.
    auto& loop = foundation::RunLoop::main();
    // ioStarted pairs with the ioFinished in the lambda, which runs whether or not decoding
    // succeeds.
    loop.ioStarted();
    // The lambda holds the holder, not the device, so the device may be destroyed mid-decode; the
    // result then lands where no one reads it.
    loop.dispatchGlobal([&loop, holder = device->m_filePicture, path] {
        auto picture = PhotoLibrary::load(path);
        if (!picture)
            foundation::log("camera: " + path + " does not decode");
        {
            std::lock_guard lock(holder->mutex);
            holder->picture = std::move(picture);
        }
        loop.ioFinished();
    });
    return device;
}

ImagePtr CaptureDevice::picture() const
{
    if (!m_filePicture)
        return nullptr;
    // Locked because the global-queue work writes the picture.
    std::lock_guard lock(m_filePicture->mutex);
    return m_filePicture->picture;
}

std::shared_ptr<CaptureDevice> CaptureDevice::videoCamera(const std::string& devicePath)
{
    auto device = std::make_shared<CaptureDevice>();
    device->m_kind = Kind::Video4Linux;
    device->m_path = devicePath;
    return device;
}

std::shared_ptr<CaptureDevice> CaptureDevice::defaultDeviceWithMediaType(const std::string& mediaType)
{
    if (mediaType != kMediaTypeVideo)
        return nullptr;
    registerDefaults();
    const std::string picture = foundation::Settings::get("CAMERA_IMAGE");
    // "none" returns before the video device is looked at.
    if (picture == kNoCamera)
        return nullptr;
    if (!picture.empty()) {
        // A file that is not loadable falls through to the video device.
        if (auto camera = fileCamera(picture))
            return camera;
    }
    std::error_code error;
    // The error_code overload treats a failing check as absence instead of throwing.
    if (std::filesystem::exists(kVideoDevicePath, error))
        return videoCamera(kVideoDevicePath);
    return nullptr;
}

} // namespace media
