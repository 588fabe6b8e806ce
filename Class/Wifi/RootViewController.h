#pragma once
// The full-screen QR-code scanner: the camera picture in a square frame with a
// scan line sweeping it, closed by the first QR code it recognises (whose text
// goes to the delegate once it has closed) or by Cancel. Made for one scan.

#include "Class/Core/Shell/ScreenClass.h"
#include "Class/Wifi/PassValueDelegate.h"

#include "Platform/Foundation/Timer.h"
#include "Platform/Media/CaptureSession.h"
#include "Platform/UI/Controls/CapturePreviewView.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Views/TargetAction.h"
#include "Platform/UI/Controllers/ViewController.h"

#include <memory>
#include <optional>
#include <string>

class RootViewController : public ui::ViewController, public media::CaptureMetadataOutputObjectsDelegate {
public:
    SCREEN_CLASS(RootViewController)

    static constexpr double kLineInterval = 0.02;
    static constexpr int kLineSteps = 140;
    static constexpr double kLineTop = 110;

    media::CaptureDevicePtr device;
    std::shared_ptr<media::CaptureDeviceInput> input;
    std::shared_ptr<media::CaptureMetadataOutput> output;
    media::CaptureSessionPtr session;
    std::shared_ptr<ui::CapturePreviewView> preview;
    ui::ImageViewPtr line;
    ui::WeakRef<PassValueDelegate> delegate;
    int num { 0 };
    bool upOrdown { false };

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void animation1();
    void setupCamera();
    void backAction();
    void captureOutputDidOutputMetadataObjects(media::CaptureMetadataOutput& output,
                                               const std::vector<media::MetadataObject>& objects) override;

    bool isScanning() const { return timer.isValid(); }

private:
    // Dismisses itself, and then hands the text over when there is a recognition.
    void closeAfterRecognition(std::optional<std::string> text);

    foundation::TimerToken timer;
    bool m_closing { false };
    bool m_appeared { false };
    // A code recognised while the scanner was still being presented: it closes once it has appeared.
    std::optional<std::optional<std::string>> m_pendingText;
};
