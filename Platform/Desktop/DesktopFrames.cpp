#include "Platform/Desktop/DesktopFrames.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Render/Painter.h"
#include "Platform/UI/Views/AppExit.h"
#include "Platform/UI/Views/Window.h"

namespace desktop {

namespace {

// A frame waits this long for work before it looks at input again.
constexpr double kFrameWait = 1.0 / 60.0;

} // namespace

DesktopFrames::DesktopFrames(DesktopEvents& events, EventSource nextEvent, std::function<void()> paint)
    : m_events(events)
    , m_nextEvent(std::move(nextEvent))
    , m_paint(std::move(paint))
{
}

std::optional<int> DesktopFrames::runFrame()
{
    bool quit = false;
    SDL_Event event;
    while (m_nextEvent(event))
        m_dirty = m_events.handle(event, quit) || m_dirty;
    if (quit)
        return 0;
    if (const auto status = ui::AppExit::requested())
        return *status;
    auto& loop = foundation::RunLoop::main();
    m_dirty = loop.runOnce(m_dirty ? 0.0 : kFrameWait) || m_dirty;
    // A spinning or shaking layer moves without any work on the loop; a
    // view marked for display or layout shows its change in this frame.
    if (ui::Window* window = activeWindow())
        m_dirty = m_dirty || window->subtreeNeedsDisplay() || window->subtreeNeedsLayout()
            || render::Painter::hasRunningLayerAnimation(*window, loop.now());
    m_events.followTextInput();
    if (m_dirty) {
        m_paint();
        m_dirty = false;
    }
    return std::nullopt;
}

} // namespace desktop
