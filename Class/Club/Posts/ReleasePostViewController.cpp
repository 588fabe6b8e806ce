/*
 * Sets up a titled screen with a right navigation button bound to releaseClubPost. Both
 * releaseClubPost and baseSetting have empty bodies, so tapping the button changes nothing.
 */
#include "Class/Club/Posts/ReleasePostViewController.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"

#include "Platform/UI/Controllers/BarButtonItem.h"
#include "Platform/UI/Controllers/NavigationItem.h"

void ReleasePostViewController::screenDidLoad()
{
    navbar::setBackAndTitle(*this, kTitle, &ScreenBack::back);

    auto releaseButton = navbar::barButton("BACK");
    releaseButton->addTarget(this, &ReleasePostViewController::releaseClubPost, ui::ControlEvents::TouchUpInside);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(releaseButton));

    baseSetting();
}

// The screen was left unfinished: its button and its setting-up do nothing.
void ReleasePostViewController::releaseClubPost() {}

void ReleasePostViewController::baseSetting() {}
