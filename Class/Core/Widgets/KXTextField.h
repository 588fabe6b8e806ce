#pragma once
// The bordered text field of the profile form: the insets of ETTextField and
// its thin dark border, without rounded corners or shadow.

#include "Platform/UI/Text/TextField.h"

#include <string>

class KXTextField : public ui::TextField {
public:
    explicit KXTextField(const ui::Rect& frame = {});
    std::string className() const override { return "KXTextField"; }

    ui::Rect textRectForBounds(const ui::Rect& bounds) const override;
    ui::Rect editingRectForBounds(const ui::Rect& bounds) const override;
    void layoutSubviews() override;
    // Sets the border each time the layer lays out.
    void layoutSublayersOfLayer();
};
