#pragma once
// The keyboard's panel at the bottom of the window while a text is edited,
// where the phone shows its keys: it paints in the system keyboard's colour
// and keeps the touches that land on it, so nothing behind the keyboard shows
// through or is reached. An input view (a picker) lies on it. Typing comes
// from the computer's keyboard, so it shows no keys.

#include "Platform/UI/Views/View.h"

#include <string>

namespace ui {

class KeyboardPanel : public View {
public:
    static constexpr Color kColor = Color::rgb255(209, 213, 219);

    explicit KeyboardPanel(const Rect& frame) : View(frame) { setBackgroundColor(kColor); }
    std::string className() const override { return "KeyboardPanel"; }

    // A touch on the keys is the keyboard's: the views behind it never hear it.
    void touchesBegan(const Touch&) override {}
    void touchesMoved(const Touch&) override {}
    void touchesEnded(const Touch&) override {}
    void touchesCancelled(const Touch&) override {}
};

} // namespace ui
