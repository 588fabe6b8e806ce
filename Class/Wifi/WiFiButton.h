#pragma once
// A button that shows a 50 x 50 picture above a 120-point title centred
// under it, whatever the button's own size.

#include "Platform/UI/Controls/Button.h"

#include <string>

class WiFiButton : public ui::Button {
public:
    static constexpr ui::Rect kImageRect { 0, 0, 50, 50 };
    static constexpr ui::Rect kTitleRect { -35, 55, 120, 20 };

    explicit WiFiButton(const ui::Rect& frame = {});
    std::string className() const override { return "WiFiButton"; }

    ui::Rect imageRectForContentRect(const ui::Rect& contentRect) const override;
    ui::Rect titleRectForContentRect(const ui::Rect& contentRect) const override;
};
