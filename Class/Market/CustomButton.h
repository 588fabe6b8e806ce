#pragma once
// The category button of the market home: its picture in the fixed
// rectangle (0, -10, 55, 75) and its title in (-32, 60, 120, 20), whatever
// the button's size; the title dark grey, centred, in the system font of 12,
// the picture scaled to fit with its aspect kept.

#include "Platform/UI/Controls/Button.h"

#include <string>

class CustomButton : public ui::Button {
public:
    static constexpr ui::Rect kImageRect { 0, -10, 55, 75 };
    static constexpr ui::Rect kTitleRect { -32, 60, 120, 20 };

    explicit CustomButton(const ui::Rect& frame = {});
    std::string className() const override { return "CustomButton"; }

    ui::Rect imageRectForContentRect(const ui::Rect& contentRect) const override;
    ui::Rect titleRectForContentRect(const ui::Rect& contentRect) const override;
};
