/*
 * Builds the empty week grid over a background picture and passes a tap on any cell to the
 * delegate, which reads the day and period from the cell's tag.
 */
#include "Class/Curriculum/CustomContentView.h"

#include "Platform/Media/Image.h"
#include "Platform/UI/Controls/ImageView.h"

CustomContentView::CustomContentView(ui::WeakRef<CustomContentViewDelegate> delegate)
    : ui::View(ui::Rect { 20, 0, 300, 720 }), theDelegate(delegate)
{
    auto table = ui::make<ui::ImageView>(ui::Rect { 0, 0, 300, 720 });
    table->setImage(media::Image::named("tablebg"));
    addSubview(table);
    for (int column = 0; column < 7; ++column) {
        for (int row = 0; row < 12; ++row) {
            auto cell = ui::make<ui::Button>(ui::Rect { 42.0 * column, 60.0 * row, 42, 60 });
            // Column 2, row 4 gets tag 3005: weekday 3, period 5.
            cell->setTag((column + 1) * 1000 + (row + 1));
            cell->addTarget(this, &CustomContentView::selectCurriculumAction, ui::ControlEvents::TouchUpInside);
            addSubview(cell);
        }
    }
}

void CustomContentView::selectCurriculumAction(ui::Button& cell)
{
    auto* delegate = theDelegate.get();
    // Forwards only while the delegate is still alive and answers this callback.
    if (delegate && delegate->answers(CustomContentViewDelegate::Callback::selectContentViewAction))
        delegate->selectContentViewAction(cell);
}
