#pragma once
// A cycling label that answers touches: white while touched, blue after, and
// then tells its delegate. It belongs to the club search, though no screen
// makes one.

#include "Class/Club/Search/MyLabelDelegate.h"

#include "Platform/UI/Text/CyclingLabel.h"
#include "Platform/UI/Views/TargetAction.h"

class TouchAbleLabel : public ui::CyclingLabel {
public:
    explicit TouchAbleLabel(const ui::Rect& frame = {});
    std::string className() const override { return "TouchAbleLabel"; }

    static constexpr ui::Color kTouchedColor = ui::Color::white();
    static constexpr ui::Color kReleasedColor = ui::Color::rgb255(59, 136, 195);

    ui::WeakRef<MyLabelDelegate> delegate;

    void touchesBegan(const ui::Touch& touch) override;
    void touchesEnded(const ui::Touch& touch) override;
};
