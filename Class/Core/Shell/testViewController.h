#pragma once
// The page shown for features that are not open yet: a back button and the
// "notopen" picture over the whole view.

#include "Class/Core/Shell/ScreenBack.h"
#include "Class/Core/Shell/ScreenClass.h"

#include "Platform/UI/Controllers/ViewController.h"

class testViewController : public ui::ViewController, public ScreenBack {
public:
    SCREEN_CLASS(testViewController)
    void viewDidLoad() override;

private:
};
