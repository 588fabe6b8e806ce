#pragma once
// The capture stand-in: a session joins a device's input to a metadata output
// that reports the QR codes in the frames. The file camera gives a frame every
// 0.1 s of the run loop's clock; each frame in which codes are found gives one
// report. Decoding runs off the main thread; reports reach the output's
// delegate on the main run loop. After stopRunning no report arrives, not
// even one already on its way.

#include "Platform/Foundation/Timer.h"
#include "Platform/Media/CaptureDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace media {

inline constexpr const char* kMetadataObjectTypeQRCode = "org.iso.QRCode";
inline constexpr const char* kSessionPresetHigh = "AVCaptureSessionPresetHigh";

struct MetadataObject {
    std::string type;
    std::string stringValue;
};

class CaptureDeviceInput {
public:
    // nullptr (with a reason in error) when there is no device.
    static std::shared_ptr<CaptureDeviceInput> deviceInputWithDevice(const CaptureDevicePtr& device,
                                                                     std::string* error = nullptr);
    const CaptureDevicePtr& device() const { return m_device; }

private:
    CaptureDevicePtr m_device;
};

class CaptureMetadataOutput;

class CaptureMetadataOutputObjectsDelegate {
public:
    virtual ~CaptureMetadataOutputObjectsDelegate() = default;
    virtual void captureOutputDidOutputMetadataObjects(CaptureMetadataOutput& output,
                                                       const std::vector<MetadataObject>& objects) = 0;
};

class CaptureMetadataOutput {
public:
    // The delegate is called on the main run loop while life has not expired.
    void setMetadataObjectsDelegate(CaptureMetadataOutputObjectsDelegate* delegate, std::weak_ptr<const void> life);
    // QR codes, once the output has joined a session; nothing before.
    std::vector<std::string> availableMetadataObjectTypes() const;
    // Types that are not available are left out.
    void setMetadataObjectTypes(const std::vector<std::string>& types);
    const std::vector<std::string>& metadataObjectTypes() const { return m_types; }

    // Hands a frame's objects of the chosen types to the delegate (the session calls it on the main loop).
    void report(const std::vector<MetadataObject>& objects);

private:
    friend class CaptureSession;

    CaptureMetadataOutputObjectsDelegate* m_delegate { nullptr };
    std::weak_ptr<const void> m_life;
    std::vector<std::string> m_types;
    bool m_inSession { false };
};

class CaptureSession {
public:
    CaptureSession();
    ~CaptureSession();
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    std::string sessionPreset { kSessionPresetHigh };

    bool canAddInput(const std::shared_ptr<CaptureDeviceInput>& input) const;
    void addInput(std::shared_ptr<CaptureDeviceInput> input);
    bool canAddOutput(const std::shared_ptr<CaptureMetadataOutput>& output) const;
    void addOutput(std::shared_ptr<CaptureMetadataOutput> output);

    void startRunning();
    void stopRunning();
    bool isRunning() const;

    // The newest frame, for the preview; nullptr before the first or without a camera.
    ImagePtr latestFrame() const;

    struct State;

private:
    std::shared_ptr<CaptureDeviceInput> m_input;
    std::shared_ptr<CaptureMetadataOutput> m_output;
    std::shared_ptr<State> m_state;
    foundation::TimerToken m_frameTimer;
};

using CaptureSessionPtr = std::shared_ptr<CaptureSession>;

} // namespace media
