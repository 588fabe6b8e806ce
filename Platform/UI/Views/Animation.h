#pragma once
// Animations. A block animation sets the final model values at once and runs
// its completion when its delay and duration have passed on the run loop's
// clock; the painter may interpolate for display, the model never does. So
// chains of animations are deterministic under a manual clock.
//
// A layer animation (the keyed, repeating kind) changes no model value: it is
// a description that the painter evaluates at the current time.

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace ui {

enum class AnimationOptions : unsigned {
    None = 0,
    LayoutSubviews = 1u << 0,
    AllowUserInteraction = 1u << 1,
    BeginFromCurrentState = 1u << 2,
    Repeat = 1u << 3,
    Autoreverse = 1u << 4,
    CurveEaseInOut = 0,
    CurveEaseIn = 1u << 16,
    CurveEaseOut = 2u << 16,
    CurveLinear = 3u << 16,
};

constexpr AnimationOptions operator|(AnimationOptions a, AnimationOptions b)
{
    return static_cast<AnimationOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

using AnimationCompletion = std::function<void(bool finished)>;

// One recorded block animation, for the painter and for diagnostics.
struct AnimationRecord {
    double start { 0 }; // run loop time when it starts moving (after its delay)
    double duration { 0 };
    AnimationOptions options { AnimationOptions::None };
    bool spring { false };
    double damping { 1 };
};

// The animations whose time has not run out yet.
int runningAnimationCount();

// A property animation of a layer, evaluated at a time (no model value changes).
struct BasicAnimation {
    std::string keyPath; // e.g. "transform.rotation"
    double fromValue { 0 };
    double toValue { 0 };
    double duration { 0.25 };
    // How often it runs; infinity repeats for ever.
    double repeatCount { 1 };
    bool autoreverses { false };
    // Set when it is added to a layer.
    double beginTime { 0 };

    static constexpr double kForever = std::numeric_limits<double>::infinity();
    static BasicAnimation withKeyPath(std::string keyPath) { BasicAnimation a; a.keyPath = std::move(keyPath); return a; }

    // The animated value at time now, or nothing once it has ended.
    std::optional<double> valueAt(double now) const;
};

} // namespace ui
