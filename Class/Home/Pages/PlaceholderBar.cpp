/*
 * Pushes the test page, animated; a screen outside any navigation controller stays where it is.
 */
#include "Class/Home/Pages/PlaceholderBar.h"

#include "Class/Core/Shell/testViewController.h"

#include "Platform/UI/Controllers/NavigationController.h"

void pushNotYetOpenPage(ui::ViewController& screen)
{
    if (auto navigation = screen.navigationController())
        navigation->pushViewController(std::make_shared<testViewController>(), true);
}
