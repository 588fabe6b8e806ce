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
    ProgressHUDMode mode() const { return m_mode; }
    void setMode(ProgressHUDMode value) { if (changeProperty(m_mode, value)) setNeedsLayout(); }
    Size minSize() const { return m_minSize; }
    void setMinSize(Size value) { if (changeProperty(m_minSize, value)) setNeedsLayout(); }
    bool removeFromSuperViewOnHide() const { return m_removeFromSuperViewOnHide; }
    void setRemoveFromSuperViewOnHide(bool value) { changeProperty(m_removeFromSuperViewOnHide, value); }
    double margin() const { return m_margin; }
    void setMargin(double value) { if (changeProperty(m_margin, value)) setNeedsLayout(); }

    void show(bool animated);
    void hide(bool animated);
    void hide(bool animated, double afterDelay);
    bool isShowing() const { return m_showing; }

    // The box the HUD draws, centred in its bounds.
    Rect boxRect() const;

private:
    ProgressHUDMode m_mode { ProgressHUDMode::Indeterminate };
    double m_margin { 20 };
    bool m_removeFromSuperViewOnHide { true };
    Size m_minSize { 0, 0 };
    Size contentSize() const;

    std::string m_labelText;
    std::string m_detailsLabelText;
    bool m_showing { false };
    foundation::TimerToken m_hideTimer;
};

using ProgressHUDPtr = std::shared_ptr<ProgressHUD>;

} // namespace ui
