#pragma once
// The right drawer of the shell. It holds the side menu; until that screen is
// built the drawer is an empty page.

#include "Class/Core/ScreenClass.h"

#include "Platform/UI/ViewController.h"

class RightViewController : public ui::ViewController {
public:
    SCREEN_CLASS(RightViewController)
};
