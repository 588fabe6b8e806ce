/*
 * Sets up the under-design placeholder screen: an opaque light grey background and its title.
 */
#include "Class/Core/UnfinishedController.h"

void UnfinishedController::screenDidLoad()
{
    view()->backgroundColor = ui::Color::rgb255(242, 242, 242);
    view()->opaque = true;
    setTitle("页面设计中");
}
