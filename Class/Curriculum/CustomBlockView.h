#pragma once
// One course of the shown week on the grid: a button inset by 2 points,
// titled with the course name and styled by the week number.

#include "Class/Curriculum/Curriculum.h"
#include "Class/Curriculum/CustomBlockViewDelegate.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Views/TargetAction.h"
#include "Platform/UI/Views/View.h"

#include <optional>
#include <string>

class CustomBlockView : public ui::View {
public:
    // The look of the blocks of one week; no pictures after week 7.
    struct Style {
        std::optional<std::string> normalPicture;
        std::optional<std::string> highlightedPicture;
        ui::Color titleColor;
    };
    static constexpr ui::EdgeInsets kCapInsets { 4, 4, 13, 12 };

    CustomBlockView(const ui::Rect& frame, int week, const Curriculum& curriculum);
    std::string className() const override { return "CustomBlockView"; }

    ui::WeakRef<CustomBlockViewDelegate> theDelegate;

    void selectCurriculumAction(ui::Button& sender);

    // Where a row's block goes in the scroll view.
    static ui::Rect frameFor(const Curriculum& curriculum);
    static Style styleForWeek(int week);

    const ui::ButtonPtr& button() const { return m_button; }

private:
    ui::ButtonPtr m_button;
};
