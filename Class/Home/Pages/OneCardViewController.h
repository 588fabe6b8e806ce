#pragma once
// The one-card page "一卡通": a white page whose button leads to the
// not-yet-open page. Its look is the layout "OneCardViewController".

#include "Class/Core/Shell/ScreenBack.h"
#include "Class/Core/Shell/ScreenClass.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controllers/ViewController.h"

class OneCardViewController : public ui::ViewController, public ScreenBack {
public:
    SCREEN_CLASS(OneCardViewController)

    static constexpr const char* kTitle = "一卡通";

    // The layout's button.
    ui::ButtonPtr test;

    void loadView() override;
    void viewDidLoad() override;
    void test_action(ui::Button& sender);
};
