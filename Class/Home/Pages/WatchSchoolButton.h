#pragma once
// A button with its picture above its title. No screen shows it; a
// layout may.

#include "Platform/UI/Controls/Button.h"

class WatchSchoolButton : public ui::Button {
public:
    explicit WatchSchoolButton(const ui::Rect& frame);
    std::string className() const override { return "WatchSchoolButton"; }

    ui::Rect imageRectForContentRect(const ui::Rect& contentRect) const;
    ui::Rect titleRectForContentRect(const ui::Rect& contentRect) const;

    void layoutSubviews() override;
};
