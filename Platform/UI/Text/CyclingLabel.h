#pragma once
// A label that animates between texts: a new text takes the model at once,
// and the painter may fade from the previous one for a short while. Nothing
// but painting depends on the transition.

#include "Platform/UI/Text/Label.h"

#include <string>

namespace ui {

class CyclingLabel : public Label {
public:
    CyclingLabel() = default;
    explicit CyclingLabel(const Rect& frame) : Label(frame) {}
    std::string className() const override { return "CyclingLabel"; }

    static constexpr double kTransitionDuration = 0.3;

    // Shows text, fading over from the text shown before.
    void cycleToText(const std::string& newText);

    // The text being faded out, and how far the fade is (1: done).
    const std::string& previousText() const { return m_previousText; }
    double transitionProgress() const;

private:
    std::string m_previousText;
    double m_transitionStart { -1 };
};

} // namespace ui
