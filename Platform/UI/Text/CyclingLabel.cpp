/*
 * Remembers the outgoing text and the main run loop's time on each cycle; progress is the elapsed
 * time over the duration, clamped to 0..1.
 */
#include "Platform/UI/Text/CyclingLabel.h"

#include "Platform/Foundation/RunLoop.h"

#include <algorithm>

namespace ui {

void CyclingLabel::cycleToText(const std::string& newText)
{
    m_previousText = text();
    m_transitionStart = foundation::RunLoop::main().now();
    setText(newText);
}

double CyclingLabel::transitionProgress() const
{
    // With no cycle yet, the start stays -1 and the fade counts as done.
    if (m_transitionStart < 0)
        return 1;
    const double elapsed = foundation::RunLoop::main().now() - m_transitionStart;
    return std::clamp(elapsed / kTransitionDuration, 0.0, 1.0);
}

} // namespace ui
