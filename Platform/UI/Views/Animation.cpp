/*
 * Records block animations in a process-wide list and times their completions on the main run
 * loop, without interpolating anything. run stamps each record with a start time after its delay,
 * prunes ended records, applies the changes at once and schedules the completion for delay plus
 * duration later. runningAnimationCount reads the same list. BasicAnimation::valueAt depends only
 * on the time passed in.
 */
#include "Platform/UI/Views/Animation.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Views/View.h"

#include <algorithm>
#include <vector>

namespace ui {

namespace {

std::vector<AnimationRecord>& records()
{
    static std::vector<AnimationRecord> list;
    return list;
}

void run(AnimationRecord record, double delay, const std::function<void()>& changes, AnimationCompletion completion)
{
    auto& loop = foundation::RunLoop::main();
    const double now = loop.now();
    delay = std::max(0.0, delay);
    record.duration = std::max(0.0, record.duration);
    record.start = now + delay;
    auto& list = records();
    // Records are pruned only when another animation starts, so ended ones stay in the list until
    // then.
    std::erase_if(list, [&](const AnimationRecord& r) { return r.start + r.duration < now; });
    list.push_back(record);
    // The changes apply synchronously, before any time passes, and the completion always receives
    // true.
    if (changes)
        changes();
    // Common mode: an animation finishes while the user drags, too.
    loop.after(delay + record.duration, [completion = std::move(completion)] {
        if (completion)
            completion(true);
    }, foundation::TimerMode::Common);
}

} // namespace

int runningAnimationCount()
{
    const double now = foundation::RunLoop::main().now();
    return static_cast<int>(std::count_if(records().begin(), records().end(),
                                          [&](const AnimationRecord& r) { return r.start + r.duration > now; }));
}

void View::animate(double duration, const std::function<void()>& changes, AnimationCompletion completion)
{
    animate(duration, 0, AnimationOptions::None, changes, std::move(completion));
}

void View::animate(double duration, double delay, AnimationOptions options, const std::function<void()>& changes,
                   AnimationCompletion completion)
{
    AnimationRecord record;
    record.duration = duration;
    record.options = options;
    run(record, delay, changes, std::move(completion));
}

void View::animateWithSpring(double duration, double delay, double dampingRatio, double /*initialVelocity*/,
                             AnimationOptions options, const std::function<void()>& changes,
                             AnimationCompletion completion)
{
    AnimationRecord record;
    record.duration = duration;
    record.options = options;
    record.spring = true;
    record.damping = std::clamp(dampingRatio, 0.0, 1.0);
    run(record, delay, changes, std::move(completion));
}

std::optional<double> BasicAnimation::valueAt(double now) const
{
    if (duration <= 0)
        return std::nullopt;
    const double elapsed = now - beginTime;
    if (elapsed < 0)
        return std::nullopt;
    // Example: duration 1, autoreverses, elapsed 1.5 gives a cycle of 2, and phase 1.5 folds to
    // 0.5, halfway back. repeatCount counts whole cycles, so with repeatCount 1 the value ends at
    // elapsed 2.
    const double cycle = autoreverses ? 2 * duration : duration;
    const double cycles = elapsed / cycle;
    // An infinite repeatCount never ends. A zero count is raised to a tiny positive one, so the
    // animation ends right after its first instant.
    if (!std::isinf(repeatCount) && cycles >= std::max(repeatCount, 1e-9))
        return std::nullopt;
    double phase = std::fmod(elapsed, cycle) / duration; // 0..1, or 0..2 when reversing
    if (phase > 1)
        phase = 2 - phase;
    return fromValue + (toValue - fromValue) * phase;
}

} // namespace ui
