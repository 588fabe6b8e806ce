#include "Platform/Media/CaptureDevice.h"

#include "Platform/Foundation/Settings.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace media {

namespace {

constexpr std::uintmax_t kMaxPictureFileBytes = 32 * 1024 * 1024;
constexpr const char* kVideoDevicePath = "/dev/video0";

void registerDefaults()
{
    static std::once_flag once;
    std::call_once(once, [] { foundation::Settings::registerDefault("CAMERA_IMAGE", ""); });
}

} // namespace

std::shared_ptr<CaptureDevice> CaptureDevice::fileCamera(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxPictureFileBytes)
        return nullptr;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    auto picture = Image::fromData(bytes.str());
    if (!picture)
        return nullptr;
    auto device = std::make_shared<CaptureDevice>();
    device->m_kind = Kind::File;
    device->m_path = path;
    device->m_picture = std::move(picture);
    return device;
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
    if (picture == kNoCamera)
        return nullptr;
    if (!picture.empty()) {
        if (auto camera = fileCamera(picture))
            return camera;
    }
    std::error_code error;
    if (std::filesystem::exists(kVideoDevicePath, error))
        return videoCamera(kVideoDevicePath);
    return nullptr;
}

} // namespace media
