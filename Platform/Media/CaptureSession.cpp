/*
 * Connects a device input to a metadata output and turns camera frames into QR reports. Session
 * state sits in a shared State, so decoding on the global queue or on the video thread reaches it
 * only through weak pointers and can outlive the session. Each start and stop bumps the
 * generation; every report carries the generation it was decoded under and is dropped on the main
 * loop unless that run is still current. A repeating main-loop timer polls the file camera with at
 * most one frame decoding at a time; the video camera loops on its own thread, which stopRunning
 * joins.
 */
#include "Platform/Media/CaptureSession.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Media/QrDecoder.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include <zbar.h>

namespace media {

// Shared with the decoding work: the session may go while a frame is decoded.
struct CaptureSession::State {
    std::weak_ptr<CaptureMetadataOutput> output;
    // Bumped by each start and stop, so that a report of an earlier run is dropped.
    std::atomic<unsigned long long> generation { 0 };
    std::atomic<bool> running { false };
    // Set while a file frame is decoding, so timer ticks during that time do nothing.
    bool decoding { false }; // main thread only
    mutable std::mutex mutex;
    // Guarded by mutex, since the video thread, global-queue work and main thread all touch it.
    ImagePtr latestFrame;
    std::thread videoThread;
};

namespace {

std::vector<MetadataObject> qrObjects(const std::vector<std::string>& texts)
{
    std::vector<MetadataObject> objects;
    for (const auto& text : texts)
        objects.push_back({ kMetadataObjectTypeQRCode, text });
    return objects;
}

// Hands a frame's codes to the output on the main loop, unless the run it belongs to has ended.
void deliver(const std::weak_ptr<CaptureSession::State>& weakState, unsigned long long generation,
             std::vector<std::string> texts)
{
    foundation::RunLoop::main().post([weakState, generation, texts = std::move(texts)] {
        auto state = weakState.lock();
        // The check runs on the main loop, so a report posted before stopRunning ran there is
        // still dropped; frames without codes give no report.
        if (!state || !state->running.load() || state->generation.load() != generation || texts.empty())
            return;
        if (auto output = state->output.lock())
            output->report(qrObjects(texts));
    });
}

void decodeFileFrame(const std::shared_ptr<CaptureSession::State>& state, const CaptureDevicePtr& device)
{
    // Skipping busy ticks keeps slow decodes from piling up queued work.
    if (state->decoding)
        return;
    state->decoding = true;
    // Taken at tick time, so a stop or restart during decoding makes this frame's report stale.
    const auto generation = state->generation.load();
    std::weak_ptr<CaptureSession::State> weakState = state;
    auto& loop = foundation::RunLoop::main();
    loop.ioStarted();
    loop.dispatchGlobal([weakState, generation, device] {
        // Queued after the camera's own decoding: the picture is there unless it failed.
        const auto frame = device->picture();
        if (auto state = weakState.lock()) {
            std::lock_guard lock(state->mutex);
            state->latestFrame = frame;
        }
        auto texts = decodeQrCodes(frame.get());
        // decoding is a main-thread field, so it is cleared by a post rather than here.
        foundation::RunLoop::main().post([weakState] {
            if (auto state = weakState.lock())
                state->decoding = false;
        });
        deliver(weakState, generation, std::move(texts));
        // Pairs with the ioStarted above and is posted after the report.
        foundation::RunLoop::main().post([] { foundation::RunLoop::main().ioFinished(); });
    });
}

// The V4L2 camera: zbar's video interface on a thread of its own, until the run ends.
void runVideoCamera(std::shared_ptr<CaptureSession::State> state, std::string devicePath, unsigned long long generation)
{
    zbar::zbar_video_t* video = zbar::zbar_video_create();
    // If open, init or enable fails, the handle is destroyed and the thread ends; the session
    // still reads as running but gets no frames.
    if (zbar::zbar_video_open(video, devicePath.c_str()) != 0 || zbar::zbar_video_init(video, 0) != 0
        || zbar::zbar_video_enable(video, 1) != 0) {
        foundation::log("camera: " + devicePath + " cannot be opened");
        zbar::zbar_video_destroy(video);
        return;
    }
    std::weak_ptr<CaptureSession::State> weakState = state;
    // Rechecked after every frame, so the loop ends once a stop or restart changes either value.
    while (state->running.load() && state->generation.load() == generation) {
        zbar::zbar_image_t* image = zbar::zbar_video_next_image(video);
        if (!image)
            break;
        // Y800 is 8-bit greyscale, one byte per pixel, so the data holds width * height bytes.
        zbar::zbar_image_t* grey = zbar::zbar_image_convert(image, zbar_fourcc('Y', '8', '0', '0'));
        zbar::zbar_image_destroy(image);
        if (!grey)
            continue;
        const int width = static_cast<int>(zbar::zbar_image_get_width(grey));
        const int height = static_cast<int>(zbar::zbar_image_get_height(grey));
        const auto* data = static_cast<const std::uint8_t*>(zbar::zbar_image_get_data(grey));
        std::vector<std::uint8_t> pixels(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        zbar::zbar_image_destroy(grey);
        std::vector<std::uint32_t> argb(pixels.size());
        std::transform(pixels.begin(), pixels.end(), argb.begin(),
                       [](std::uint8_t v) { return 0xff000000u | (std::uint32_t(v) << 16) | (std::uint32_t(v) << 8) | v; });
        {
            std::lock_guard lock(state->mutex);
            state->latestFrame = Image::fromPixels(width, height, 1.0, std::move(argb));
        }
        deliver(weakState, generation, decodeQrCodesInGrey(width, height, pixels));
    }
    zbar::zbar_video_enable(video, 0);
    zbar::zbar_video_destroy(video);
}

} // namespace

std::shared_ptr<CaptureDeviceInput> CaptureDeviceInput::deviceInputWithDevice(const CaptureDevicePtr& device,
                                                                              std::string* error)
{
    if (!device) {
        if (error)
            *error = "no capture device";
        return nullptr;
    }
    auto input = std::make_shared<CaptureDeviceInput>();
    input->m_device = device;
    return input;
}

void CaptureMetadataOutput::setMetadataObjectsDelegate(CaptureMetadataOutputObjectsDelegate* delegate,
                                                       std::weak_ptr<const void> life)
{
    m_delegate = delegate;
    m_life = std::move(life);
}

std::vector<std::string> CaptureMetadataOutput::availableMetadataObjectTypes() const
{
    // Empty until the output joins a session, so types set before addOutput are all dropped.
    if (!m_inSession)
        return {};
    return { kMetadataObjectTypeQRCode };
}

void CaptureMetadataOutput::setMetadataObjectTypes(const std::vector<std::string>& types)
{
    const auto available = availableMetadataObjectTypes();
    // Replaces the list instead of merging; duplicates in types are kept.
    m_types.clear();
    for (const auto& type : types)
        if (std::find(available.begin(), available.end(), type) != available.end())
            m_types.push_back(type);
}

void CaptureMetadataOutput::report(const std::vector<MetadataObject>& objects)
{
    std::vector<MetadataObject> wanted;
    for (const auto& object : objects)
        if (std::find(m_types.begin(), m_types.end(), object.type) != m_types.end())
            wanted.push_back(object);
    // An expired life skips the call, so the delegate's owner can go away without clearing the
    // delegate.
    if (wanted.empty() || !m_delegate || m_life.expired())
        return;
    m_delegate->captureOutputDidOutputMetadataObjects(*this, wanted);
}

CaptureSession::CaptureSession() : m_state(std::make_shared<State>()) {}

CaptureSession::~CaptureSession()
{
    // Joins the video thread before the session goes.
    stopRunning();
}

bool CaptureSession::canAddInput(const std::shared_ptr<CaptureDeviceInput>& input) const
{
    // One input per session; a second is refused.
    return input && !m_input;
}

void CaptureSession::addInput(std::shared_ptr<CaptureDeviceInput> input)
{
    if (canAddInput(input))
        m_input = std::move(input);
}

bool CaptureSession::canAddOutput(const std::shared_ptr<CaptureMetadataOutput>& output) const
{
    // m_inSession is never cleared, so an output can join only one session.
    return output && !m_output && !output->m_inSession;
}

void CaptureSession::addOutput(std::shared_ptr<CaptureMetadataOutput> output)
{
    if (!canAddOutput(output))
        return;
    output->m_inSession = true;
    m_output = std::move(output);
    m_state->output = m_output;
}

bool CaptureSession::isRunning() const
{
    return m_state->running.load();
}

ImagePtr CaptureSession::latestFrame() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->latestFrame;
}

void CaptureSession::startRunning()
{
    if (isRunning())
        return;
    // running is set even without a device, so isRunning reports true while nothing produces
    // frames.
    const auto generation = ++m_state->generation;
    m_state->running.store(true);
    const auto device = m_input ? m_input->device() : nullptr;
    if (!device)
        return;
    if (device->kind() == CaptureDevice::Kind::File) {
        {
            std::lock_guard lock(m_state->mutex);
            // Shows the picture at once; it is nullptr while the file camera is still decoding.
            m_state->latestFrame = device->picture();
        }
        std::weak_ptr<State> weakState = m_state;
        // The timer captures State weakly, so it does not keep State alive.
        m_frameTimer = foundation::RunLoop::main().scheduleTimer(CaptureDevice::kFileFrameInterval, true, [weakState, device] {
            if (auto state = weakState.lock())
                decodeFileFrame(state, device);
        }, foundation::TimerMode::Common);
        return;
    }
    // An earlier video thread has seen the generation change and is ending; it is joined before
    // being replaced.
    if (m_state->videoThread.joinable())
        m_state->videoThread.join();
    m_state->videoThread = std::thread(runVideoCamera, m_state, device->path(), generation);
}

void CaptureSession::stopRunning()
{
    // The generation is bumped first so the video loop and queued reports both see the run has
    // ended; join then waits for the loop to exit.
    ++m_state->generation;
    m_state->running.store(false);
    m_frameTimer.invalidate();
    if (m_state->videoThread.joinable())
        m_state->videoThread.join();
}

} // namespace media
