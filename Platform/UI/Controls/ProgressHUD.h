#pragma once
// A waiting indicator laid over a view: a dark box with a spinner and a
// label ("加载中..."), or a text-only box for short messages. Hiding can wait
// a delay on the run loop's clock; a HUD that goes away takes its timer with it.

#include "Platform/Foundation/Timer.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>

namespace ui {

enum class ProgressHUDMode { Indeterminate, Text };

class ProgressHUD : public View {
public:
    explicit ProgressHUD(const Rect& frame);
    std::string className() const override { return "ProgressHUD"; }
    std::string displayText() const override { return m_labelText; }
    void draw(DrawList& list) const override;

    // A new HUD over view's bounds, added to it and shown.
    static std::shared_ptr<ProgressHUD> showHUDAddedTo(View& view, bool animated);
    // Hides the topmost HUD on view; false when there is none.
    static bool hideHUDForView(View& view, bool animated);
    static std::shared_ptr<ProgressHUD> HUDForView(View& view);

    // Changing a text marks the HUD for display.
    const std::string& labelText() const { return m_labelText; }
    void setLabelText(const std::string& text);
    const std::string& detailsLabelText() const { return m_detailsLabelText; }
    void setDetailsLabelText(const std::string& text);
    ProgressHUDMode mode { ProgressHUDMode::Indeterminate };
    Size minSize { 0, 0 };
    bool removeFromSuperViewOnHide { true };
    double margin { 20 };

    void show(bool animated);
    void hide(bool animated);
    void hide(bool animated, double afterDelay);
    bool isShowing() const { return m_showing; }

    // The box the HUD draws, centred in its bounds.
    Rect boxRect() const;

private:
    Size contentSize() const;

    std::string m_labelText;
    std::string m_detailsLabelText;
    bool m_showing { false };
    foundation::TimerToken m_hideTimer;
};

using ProgressHUDPtr = std::shared_ptr<ProgressHUD>;

} // namespace ui
