#pragma once
// The bouncing pop-up panel of the login and registration pop-ups: the logo
// across the top and a close button in the top-right corner. Its content is
// laid out for a width of 260; the owner sets centre and bounds after making it.

#include "Class/Core/Widgets/PopViewDelegate.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Views/TargetAction.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>

class PopView : public ui::View {
public:
    // Builds the panel and starts its bounce-in at once.
    explicit PopView(const ui::Rect& frame = {});
    std::string className() const override { return "PopView"; }

    // Not retained by the panel.
    const ui::WeakRef<popViewDelegate>& delegate() const { return m_delegate; }
    void setDelegate(ui::WeakRef<popViewDelegate> delegate) { m_delegate = std::move(delegate); }

    // The close button's action: tells the delegate, if it answers. The panel
    // stays; closing is its owner's business.
    void btnClick();
    // The steps of the bounce-in: 0.05 → 1.1 (0.2 s) → 0.9 (0.15 s) → 1.0 (0.15 s).
    void bounceAnimationStopped();
    void bounce2AnimationStopped();

    const ui::ImageViewPtr& logoView() const { return m_logo; }
    const ui::ButtonPtr& closeButton() const { return m_closeButton; }

    static constexpr double kFirstBounceDuration = 0.2;
    static constexpr double kLaterBounceDuration = 0.15;

private:
    // Runs step on this panel after an animation of the given length, unless the panel is gone by then.
    void animateScale(double duration, double scale, void (PopView::*step)());

    ui::WeakRef<popViewDelegate> m_delegate;
    ui::ImageViewPtr m_logo;
    ui::ButtonPtr m_closeButton;
};

using PopViewPtr = std::shared_ptr<PopView>;
