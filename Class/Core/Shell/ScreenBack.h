#pragma once
// The default back action of a screen's bar: the screen leaves its navigation
// controller, animated. SuperViewController carries it; a screen on
// ui::ViewController or a table controller names ScreenBack among its bases.
// The bar's back button sends it:
//     navbar::setBackAndTitle(*this, title, &ScreenBack::back);
// A screen writes a back of its own only where leaving takes one more step.

class ScreenBack {
public:
    virtual ~ScreenBack() = default;

    void back();
};
