/*
 * Declares a spinner view whose look is fixed by its style: size (37 for WhiteLarge, else 20) and
 * starting colour (gray for Gray, else white).
 */
#pragma once
// A spinner: shown while animating; hidden when stopped if hidesWhenStopped.

#include "Platform/UI/Views/View.h"

namespace ui {

enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray };

class ActivityIndicatorView : public View {
public:
    explicit ActivityIndicatorView(ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
    std::string className() const override { return "ActivityIndicatorView"; }

    ActivityIndicatorViewStyle style() const { return m_style; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);
    Color color() const { return m_color; }
    void setColor(Color color);

    Size sizeThatFits(Size) const override;
    void draw(DrawList& list) const override;

private:
    ActivityIndicatorViewStyle m_style;
    // Kept apart from visibility so setHidesWhenStopped knows whether it may hide the view now.
    bool m_animating { false };
    // Defaults to true, matching the view starting hidden.
    bool m_hidesWhenStopped { true };
    // Set from the style at construction; setColor may replace it.
    Color m_color;
};

} // namespace ui
