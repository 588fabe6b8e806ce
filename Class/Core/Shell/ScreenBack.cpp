#include "Class/Core/Shell/ScreenBack.h"

#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/ViewController.h"

void ScreenBack::back()
{
    // Every screen that carries the action is a view controller; the cast
    // reaches it without making each screen hand itself over.
    auto* screen = dynamic_cast<ui::ViewController*>(this);
    if (!screen)
        return;
    if (auto navigation = screen->navigationController())
        navigation->popViewController(true);
}
