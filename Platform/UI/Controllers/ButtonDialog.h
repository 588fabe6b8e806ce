#pragma once
// What an alert and an action sheet share: a dimmed view over the whole
// window with a list of button titles, shown as one tappable row per title
// (the cancel button's bold); a tap on a row is clickButtonAtIndex. Each
// dialog orders its titles, colours and places its rows itself.
//
// A dialog comes up where the pointer is: the button that brought it up lies
// under one of its rows, so the second click of a double click would press
// that row (a link's sheet closed by its own 取消 as it opened). For as long
// as the platform counts a second click as part of a double click, the
// window takes no touch after a dialog comes up (ScreenTransitions::holdFor).

#include "Platform/UI/Views/TouchDispatcher.h"
#include "Platform/UI/Views/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// A tappable button row of an alert or an action sheet.
class DialogButtonView : public View {
public:
    DialogButtonView(std::string title, bool bold, Color color, std::function<void()> onTap);
    std::string className() const override { return "DialogButtonView"; }
    std::string displayText() const override { return m_title; }
    void draw(DrawList& list) const override;
    void touchesBegan(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;

private:
    std::string m_title;
    bool m_bold;
    Color m_color;
    std::function<void()> m_onTap;
};

class ButtonDialog : public View {
public:
    int numberOfButtons() const { return static_cast<int>(m_buttonTitles.size()); }
    const std::vector<std::string>& buttonTitles() const { return m_buttonTitles; }
    // The title at index; empty text out of range.
    std::string buttonTitleAtIndex(int index) const;
    // The index of the first button with this title, or -1.
    int buttonIndexForTitle(const std::string& title) const;
    int cancelButtonIndex() const { return m_cancelButtonIndex; }

    virtual void clickButtonAtIndex(int index) = 0;

    bool holdsKeyboardAway() const override { return true; }

    // After coming up, the window drops touches this long.
    static constexpr double kAppearHoldSeconds = TouchDispatcher::kMultiTapInterval;

protected:
    // Dimmed, as large as the screen.
    ButtonDialog();

    // One row per title anew, row i in colorOf(i).
    void rebuildButtons(const std::function<Color(int)>& colorOf);
    // Shown, or uncovered: no touch for kAppearHoldSeconds.
    static void holdTouchesAsItAppears();

    std::vector<std::string> m_buttonTitles;
    int m_cancelButtonIndex { -1 };
    std::vector<std::shared_ptr<DialogButtonView>> m_buttons;
};

} // namespace ui
