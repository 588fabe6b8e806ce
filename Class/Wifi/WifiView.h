#pragma once
// The rounded panel of the WiFi time pop-up, which bounces in when it is made.
// It makes no button of its own: a control its user adds may send btnClick.

#include "Class/Wifi/wifiViewDelegate.h"

#include "Platform/UI/Views/TargetAction.h"
#include "Platform/UI/Views/View.h"

class WifiView : public ui::View {
public:
    explicit WifiView(const ui::Rect& frame = {});
    std::string className() const override { return "WifiView"; }

    // Not retained by the panel.
    ui::WeakRef<wifiViewDelegate> delegate;

    // Tells the delegate, when it answers to it.
    void btnClick();
    // The steps of the bounce-in: 0.05 → 1.1 (0.2 s) → 0.9 (0.15 s) → 1.0 (0.15 s).
    void bounceAnimationStopped();
    void bounce2AnimationStopped();

    static constexpr double kFirstBounceDuration = 0.2;
    static constexpr double kLaterBounceDuration = 0.15;

private:
    void animateScale(double duration, double scale, void (WifiView::*step)());
};
