#pragma once
// A white one-card page with its title alone. No screen opens it.

#include "Class/Core/Shell/ScreenBack.h"
#include "Class/Core/Shell/ScreenClass.h"

#include "Platform/UI/Controllers/ViewController.h"

class OCViewController : public ui::ViewController, public ScreenBack {
public:
    SCREEN_CLASS(OCViewController)

    static constexpr const char* kTitle = "一卡通";

    void viewDidLoad() override;
};
