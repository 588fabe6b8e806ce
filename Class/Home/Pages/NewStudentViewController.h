#pragma once
// The freshmen page "迎新生": a scrolling picture area 750 points high whose
// button leads to the not-yet-open page. Its look is the layout
// "NewStudentViewController". No screen opens it.

#include "Class/Core/Shell/ScreenBack.h"
#include "Class/Core/Shell/ScreenClass.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Controllers/ViewController.h"

class NewStudentViewController : public ui::ViewController, public ScreenBack {
public:
    SCREEN_CLASS(NewStudentViewController)

    static constexpr const char* kTitle = "迎新生";
    static constexpr double kContentHeight = 750;

    // The layout's scrolling picture area.
    std::shared_ptr<ui::ScrollView> bkview;

    void loadView() override;
    void viewDidLoad() override;
    void test_action(ui::Button& sender);
};
