#include "Class/Curriculum/CustomLeftView.h"

#include "Class/Core/PublicMethod.h"

#include "Platform/UI/Button.h"

CustomLeftView::CustomLeftView() : ui::View(ui::Rect { 0, 0, 20, 720 })
{
    backgroundColor = ui::Color::clear();
    auto wash = ui::make<ui::View>(bounds());
    wash->backgroundColor = ui::Color::white();
    wash->alpha = 0.2;
    wash->userInteractionEnabled = false;
    addSubview(wash);
    for (int period = 1; period <= 12; ++period) {
        auto button = ui::make<ui::Button>(ui::Rect { 0, 60.0 * (period - 1), 20, 60 });
        button->setTitle(std::to_string(period));
        button->titleLabel()->font = ui::Font::systemFont(14);
        button->setTitleColor(PublicMethod::getColorWithRed(11, 203, 164));
        button->backgroundColor = ui::Color::clear();
        button->setNeedsLayout();
        addSubview(button);
    }
}
