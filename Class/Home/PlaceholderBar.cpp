/*
 * Navigation steps that the placeholder pages share; each does nothing when the screen is in no
 * navigation controller.
 */
#include "Class/Home/PlaceholderBar.h"

#include "Class/Core/testViewController.h"

#include "Platform/UI/NavigationController.h"

void popPlaceholder(ui::ViewController& screen)
{
    if (auto navigation = screen.navigationController())
        navigation->popViewController(true);
}

void pushNotYetOpenPage(ui::ViewController& screen)
{
    // Each push makes a new testViewController.
    if (auto navigation = screen.navigationController())
        navigation->pushViewController(std::make_shared<testViewController>(), true);
}
