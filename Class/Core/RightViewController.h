#pragma once
// The right drawer of the shell. It holds the side menu; until that screen is
// built the drawer is an empty page.

#include "Platform/UI/ViewController.h"

class RightViewController : public ui::ViewController {
public:
    std::string className() const override { return "RightViewController"; }
};
