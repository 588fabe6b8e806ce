/*
 * Draws the period numbers as twelve 60-point-tall buttons, one per grid row, over a faint white
 * wash.
 */
#include "Class/Curriculum/CustomLeftView.h"

#include "Class/Core/Helpers/PublicMethod.h"

#include "Platform/UI/Controls/Button.h"

CustomLeftView::CustomLeftView() : ui::View(ui::Rect { 0, 0, 20, 720 })
{
    setBackgroundColor(ui::Color::clear());
    auto wash = ui::make<ui::View>(bounds());
    wash->setBackgroundColor(ui::Color::white());
    wash->setAlpha(0.2);
    // A 20% white tint behind the numbers that takes no touches.
    wash->setUserInteractionEnabled(false);
    addSubview(wash);
    for (int period = 1; period <= 12; ++period) {
        // Period p starts at y 60 × (p − 1), the same row as the grid cells for that period.
        auto button = ui::make<ui::Button>(ui::Rect { 0, 60.0 * (period - 1), 20, 60 });
        button->setTitle(std::to_string(period));
        button->titleLabel()->setFont(ui::Font::systemFont(14));
        button->setTitleColor(PublicMethod::getColorWithRed(11, 203, 164));
        button->setBackgroundColor(ui::Color::clear());
        addSubview(button);
    }
}
