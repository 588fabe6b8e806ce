// QR decoding and the capture stand-in on the file camera.

#include "Platform/Foundation/RunLoop.h"
#include "Tests/Support/HangGuard.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Media/CaptureSession.h"
#include "Platform/Media/QrDecoder.h"
#include "RefServer/Qr/QrPicture.h"
#include "Platform/Media/ImageCodec.h"
#include "Tests/Support/GlobalQueueGate.h"
#include "Tests/Support/PlatformTest.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <memory>

namespace {

class QrCaptureTest : public testsupport::PlatformTest, public media::CaptureMetadataOutputObjectsDelegate {
protected:
    std::string pictureFile(const std::vector<std::string>& texts)
    {
        const auto png = refserver::qrPicturesPng(texts);
        EXPECT_TRUE(png);
        const auto path = (dataDir() / ("qr" + std::to_string(++m_files) + ".png")).string();
        std::ofstream(path, std::ios::binary) << *png;
        return path;
    }

    // A session on the file camera that sees these codes, reporting to this test.
    media::CaptureSessionPtr runningSession(const std::vector<std::string>& texts)
    {
        foundation::Settings::set("CAMERA_IMAGE", pictureFile(texts));
        auto session = std::make_shared<media::CaptureSession>();
        session->addInput(media::CaptureDeviceInput::deviceInputWithDevice(media::CaptureDevice::defaultDeviceWithMediaType()));
        output = std::make_shared<media::CaptureMetadataOutput>();
        output->setMetadataObjectsDelegate(this, m_life);
        session->addOutput(output);
        output->setMetadataObjectTypes({ media::kMetadataObjectTypeQRCode });
        session->startRunning();
        return session;
    }

    void captureOutputDidOutputMetadataObjects(media::CaptureMetadataOutput&,
                                               const std::vector<media::MetadataObject>& objects) override
    {
        reports.push_back(objects);
    }

    std::shared_ptr<media::CaptureMetadataOutput> output;
    std::vector<std::vector<media::MetadataObject>> reports;

private:
    int m_files { 0 };
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

TEST_F(QrCaptureTest, DecodesQrCodesOnly)
{
    const auto png = refserver::qrPicturePng("扫码 text 123");
    ASSERT_TRUE(png);
    const auto picture = media::Image::fromData(*png);
    EXPECT_EQ(media::decodeQrCodes(picture.get()), std::vector<std::string> { "扫码 text 123" });
    const auto blank = media::Image::filled({ 50, 50 }, 0xffffffffu);
    EXPECT_TRUE(media::decodeQrCodes(blank.get()).empty());
    EXPECT_TRUE(media::decodeQrCodes(nullptr).empty());
}

TEST_F(QrCaptureTest, DefaultDevice)
{
    foundation::Settings::set("CAMERA_IMAGE", pictureFile({ "x" }));
    auto camera = media::CaptureDevice::defaultDeviceWithMediaType();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->kind(), media::CaptureDevice::Kind::File);
    EXPECT_TRUE(testsupport::runUntil([&] { return camera->picture() != nullptr; })) << "decoded on the global queue";
    foundation::Settings::set("CAMERA_IMAGE", "none");
    EXPECT_FALSE(media::CaptureDevice::defaultDeviceWithMediaType());
    EXPECT_FALSE(media::CaptureDevice::defaultDeviceWithMediaType("soun"));
    std::string error;
    EXPECT_FALSE(media::CaptureDeviceInput::deviceInputWithDevice(nullptr, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(QrCaptureTest, TheFileCameraDecodesItsPictureOffTheMainLoop)
{
    const auto file = pictureFile({ "off the main loop" });
    const auto decodedHere = media::decodesOnThisThread();
    std::shared_ptr<media::CaptureDevice> camera;
    {
        testsupport::GlobalQueueGate gate; // the worker has the job, behind the gate
        camera = media::CaptureDevice::fileCamera(file);
        ASSERT_TRUE(camera) << "a PNG by its first bytes";
        loop().advance(1.0);
        EXPECT_EQ(camera->picture(), nullptr);
    }
    ASSERT_TRUE(testsupport::runUntil([&] { return camera->picture() != nullptr; }));
    EXPECT_EQ(media::decodesOnThisThread(), decodedHere) << "the main loop decoded nothing";
    EXPECT_EQ(media::decodeQrCodes(camera->picture().get()), std::vector<std::string> { "off the main loop" }) << "whole, as the reader needs it";
    std::ofstream(dataDir() / "not-a-picture.png") << "text";
    EXPECT_FALSE(media::CaptureDevice::fileCamera((dataDir() / "not-a-picture.png").string()));
}

TEST_F(QrCaptureTest, EachFrameWithCodesGivesOneReport)
{
    auto session = runningSession({ "frame code" });
    loop().advance(0.05);
    testsupport::settle();
    EXPECT_TRUE(reports.empty()) << "no frame before 0.1 s";
    loop().advance(0.05);
    testsupport::settle();
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(reports[0].size(), 1u);
    EXPECT_EQ(reports[0][0].type, media::kMetadataObjectTypeQRCode);
    EXPECT_EQ(reports[0][0].stringValue, "frame code");
    loop().advance(0.1);
    testsupport::settle();
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_TRUE(session->latestFrame());
}

// Holds the global queue, which runs its jobs one at a time in order, so that
// a job given to it later waits until release().
class GlobalQueueHold {
public:
    GlobalQueueHold()
    {
        foundation::RunLoop::main().dispatchGlobal([opened = m_opened] { opened.wait(); });
    }
    ~GlobalQueueHold() { release(); }
    void release()
    {
        if (!m_released.exchange(true))
            m_open.set_value();
    }

private:
    std::promise<void> m_open;
    std::shared_future<void> m_opened { m_open.get_future().share() };
    std::atomic<bool> m_released { false };
};

// True once every job given to the global queue before this call has run.
bool globalQueueRanEarlierJobs()
{
    auto done = std::make_shared<std::promise<void>>();
    auto ran = done->get_future();
    foundation::RunLoop::main().dispatchGlobal([done] { done->set_value(); });
    return ran.wait_for(testsupport::kHangGuard) == std::future_status::ready;
}

TEST_F(QrCaptureTest, NoReportAfterStopRunningNotEvenAQueuedOne)
{
    auto session = runningSession({ "late" });
    GlobalQueueHold hold;
    loop().advance(0.1); // the frame's decoding waits behind the hold
    ASSERT_TRUE(reports.empty());
    hold.release();
    // The decoding has ended and its report waits on the main loop.
    ASSERT_TRUE(globalQueueRanEarlierJobs());
    session->stopRunning();
    EXPECT_TRUE(testsupport::settle());
    loop().advance(1.0);
    EXPECT_TRUE(testsupport::settle());
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(session->isRunning());
}


TEST_F(QrCaptureTest, AnOutputThatWantsNoQrCodesHearsNothing)
{
    auto session = runningSession({ "unwanted" });
    output->setMetadataObjectTypes({});
    loop().advance(0.3);
    testsupport::settle();
    EXPECT_TRUE(reports.empty());
}

} // namespace
