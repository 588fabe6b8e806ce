#pragma once
// The week bar at the right of the navigation bar: "第N周" and an arrow.
// A tap on either opens the week picker through the delegate.

#include "Class/Curriculum/CustomBarButtomViewDelegate.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Views/TargetAction.h"
#include "Platform/UI/Views/View.h"

#include <memory>

class CustomBarButtomView : public ui::View {
public:
    static constexpr int kWeekLabelTag = 1;
    static constexpr int kArrowTag = -100;

    explicit CustomBarButtomView(ui::WeakRef<CustomBarButtomViewDelegate> delegate);
    std::string className() const override { return "CustomBarButtomView"; }

    ui::LabelPtr week;
    std::weak_ptr<ui::Button> preWeek;
    ui::WeakRef<CustomBarButtomViewDelegate> theDelegate;

    void onClickAction(ui::Button& arrow);
    void tapGesture(ui::GestureRecognizer& tap);
};
