#include "Class/Core/UnfinishedController.h"

void UnfinishedController::viewDidLoad()
{
    SuperViewController::viewDidLoad();
    view()->backgroundColor = ui::Color::rgb255(242, 242, 242);
    view()->opaque = true;
    setTitle("页面设计中");
}
