/*
 * Runs a one-shot QR scanner screen. viewDidLoad lays out the Cancel button, the hint, the frame
 * picture and a scan line that a repeating timer moves. viewWillAppear builds a capture session
 * that reports QR metadata back to this controller. The first report or a Cancel tap sets
 * m_closing, stops the camera and dismisses the screen, and later reports or taps are ignored. A
 * report that comes before viewDidAppear waits in m_pendingText and is handled there.
 */
#include "Class/Wifi/RootViewController.h"

#include "Class/Wifi/PairingCodeLog.h"

#include "Class/Core/Helpers/Retain.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Text/Label.h"

void RootViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::gray());

    auto cancel = ui::Button::buttonWithType(ui::ButtonType::System);
    cancel->setFrame({ 100, 420, 120, 40 });
    cancel->setTitle("取消");
    cancel->addTarget(this, &RootViewController::backAction, ui::ControlEvents::TouchUpInside);
    view()->addSubview(cancel);

    auto hint = ui::make<ui::Label>(ui::Rect { 15, 40, 290, 50 });
    hint->setBackgroundColor(ui::Color::clear());
    hint->setNumberOfLines(2);
    hint->setTextColor(ui::Color::white());
    hint->setText("将二维码图像置于矩形方框内，离手机摄像头10CM左右，系统会自动识别。");
    view()->addSubview(hint);

    auto framePicture = ui::make<ui::ImageView>(ui::Rect { 10, 100, 300, 300 });
    framePicture->setImage(media::Image::named("pick_bg"));
    view()->addSubview(framePicture);

    upOrdown = false;
    num = 0;
    line = ui::make<ui::ImageView>(ui::Rect { 50, kLineTop, 220, 2 });
    line->setImage(media::Image::named("line.png"));
    view()->addSubview(line);

    // The timer captures a plain this; each dismissal's completion invalidates it while holding
    // the controller through retain.
    timer = foundation::RunLoop::main().scheduleTimer(kLineInterval, true, [this] { animation1(); });
}

void RootViewController::animation1()
{
    if (!upOrdown) {
        ++num;
        line->setFrame({ 50, kLineTop + 2 * num, 220, 2 });
        if (num == kLineSteps)
            upOrdown = true;
    } else {
        --num;
        line->setFrame({ 50, kLineTop + 2 * num, 220, 2 });
        if (num == 0)
            upOrdown = false;
    }
}

void RootViewController::viewWillAppear(bool)
{
    // This runs on every appearance, so the session and the preview are rebuilt each time the
    // screen comes back.
    setupCamera();
}

void RootViewController::viewDidAppear(bool)
{
    m_appeared = true;
    if (m_pendingText) {
        // The pending text is taken out before closing, so a second viewDidAppear does not repeat
        // it. The outer optional records that a report came; the inner one may be nullopt for an
        // empty report.
        auto text = std::move(*m_pendingText);
        m_pendingText.reset();
        closeAfterRecognition(std::move(text));
    }
}

void RootViewController::setupCamera()
{
    // A session replaced here would otherwise keep its camera running.
    if (session)
        session->stopRunning();

    device = media::CaptureDevice::defaultDeviceWithMediaType(media::kMediaTypeVideo);
    std::string error;
    // If opening the device fails, the message lands in error, which is never read; canAddInput
    // then decides whether the input is added.
    input = media::CaptureDeviceInput::deviceInputWithDevice(device, &error);
    output = std::make_shared<media::CaptureMetadataOutput>();
    output->setMetadataObjectsDelegate(this, weak_from_this());
    session = std::make_shared<media::CaptureSession>();
    session->sessionPreset = media::kSessionPresetHigh;
    if (session->canAddInput(input))
        session->addInput(input);
    if (session->canAddOutput(output))
        session->addOutput(output);
    output->setMetadataObjectTypes({ media::kMetadataObjectTypeQRCode });

    if (preview)
        preview->removeFromSuperview();
    preview = ui::make<ui::CapturePreviewView>(ui::Rect { 20, 110, 280, 280 }, session);
    // Inserted at index 0, so the frame picture, hint, line and button stay above the camera
    // picture.
    view()->insertSubview(preview, 0);
    session->startRunning();
}

void RootViewController::captureOutputDidOutputMetadataObjects(media::CaptureMetadataOutput&,
                                                               const std::vector<media::MetadataObject>& objects)
{
    if (m_closing)
        return;
    m_closing = true;
    // An empty objects list still closes the scanner, with nullopt as the text.
    std::optional<std::string> text;
    if (!objects.empty())
        text = objects.front().stringValue;
    session->stopRunning();
    // A dismissal in the middle of the presentation would leave the presenter out of the window.
    if (!m_appeared) {
        m_pendingText = std::move(text);
        return;
    }
    closeAfterRecognition(std::move(text));
}

void RootViewController::closeAfterRecognition(std::optional<std::string> text)
{
    auto self = retain(*this);
    // The completion holds the controller, so it outlives its dismissal until the timer stops and
    // the text is delivered; a delegate that is already gone receives nothing.
    dismissViewController(true, [self, text] {
        self->timer.invalidate();
        // A scanned text may be a pairing token.
        foundation::log("scanned " + pairingCodeForLog(text));
        if (auto* receiver = self->delegate.get())
            receiver->returnQrCodeString(text);
    });
}

void RootViewController::backAction()
{
    if (m_closing)
        return;
    m_closing = true;
    // session is null if Cancel comes before setupCamera has ever run.
    if (session)
        session->stopRunning();
    auto self = retain(*this);
    dismissViewController(true, [self] { self->timer.invalidate(); });
}
