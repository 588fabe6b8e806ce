/*
 * Paints the under-design page light grey and titles it.
 */
#include "Class/Core/Shell/UnfinishedController.h"

void UnfinishedController::screenDidLoad()
{
    view()->setBackgroundColor(ui::Color::rgb255(242, 242, 242));
    view()->setOpaque(true);
    setTitle("页面设计中");
}
