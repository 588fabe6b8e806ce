#pragma once
// The 84 empty cells of the week grid, 7 days by 12 periods. A cell's tag is
// weekday × 1000 + period.

#include "Class/Curriculum/CustomContentViewDelegate.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Views/TargetAction.h"
#include "Platform/UI/Views/View.h"

class CustomContentView : public ui::View {
public:
    explicit CustomContentView(ui::WeakRef<CustomContentViewDelegate> delegate);
    std::string className() const override { return "CustomContentView"; }

    ui::WeakRef<CustomContentViewDelegate> theDelegate;

    void selectCurriculumAction(ui::Button& cell);
};
