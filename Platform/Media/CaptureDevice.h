#pragma once
// The camera stand-in: where video frames come from. The default video device
// is a file camera when the setting CAMERA_IMAGE names a PNG or JPEG file (it
// shows that picture), else the V4L2 camera /dev/video0 through zbar's video
// interface when it exists, else none. CAMERA_IMAGE "none" means no camera
// at all, whatever the machine has.

#include "Platform/Media/Image.h"

#include <memory>
#include <mutex>
#include <string>

namespace media {

inline constexpr const char* kMediaTypeVideo = "vide";
inline constexpr const char* kNoCamera = "none";

class CaptureDevice {
public:
    enum class Kind { File, Video4Linux };

    // The default device for the media type (video only), or nullptr.
    static std::shared_ptr<CaptureDevice> defaultDeviceWithMediaType(const std::string& mediaType = kMediaTypeVideo);
    // A camera that sees this picture; nullptr when the file is no PNG or JPEG (by its first bytes).
    static std::shared_ptr<CaptureDevice> fileCamera(const std::string& path);
    static std::shared_ptr<CaptureDevice> videoCamera(const std::string& devicePath);

    Kind kind() const { return m_kind; }
    const std::string& path() const { return m_path; }
    // What a file camera sees: its picture is decoded on the global queue, so
    // work queued there after the camera was made finds it. nullptr for a
    // video camera, and before then.
    ImagePtr picture() const;

    // Seconds between the file camera's frames on the run loop's clock.
    static constexpr double kFileFrameInterval = 0.1;

private:
    struct FilePicture {
        mutable std::mutex mutex;
        ImagePtr picture;
    };
    Kind m_kind { Kind::File };
    std::string m_path;
    std::shared_ptr<FilePicture> m_filePicture;
};

using CaptureDevicePtr = std::shared_ptr<CaptureDevice>;

} // namespace media
