#pragma once
// The bordered text field of the login and registration pop-ups: text inset
// 10 points left and right and 5 top and bottom; a thin dark border with
// rounded corners and a grey shadow.

#include "Platform/UI/Text/TextField.h"

#include <string>

class ETTextField : public ui::TextField {
public:
    explicit ETTextField(const ui::Rect& frame = {});
    std::string className() const override { return "ETTextField"; }

    ui::Rect textRectForBounds(const ui::Rect& bounds) const override;
    ui::Rect editingRectForBounds(const ui::Rect& bounds) const override;
    void layoutSubviews() override;
    // Sets the border and shadow each time the layer lays out.
    void layoutSublayersOfLayer();
};
