#pragma once
// The study hub "学霸控": the timetable for a signed-in student, and the page
// of what is still to come. Its two buttons come from its layout.

#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/UI/Controls/Button.h"

class XueBaViewController : public SuperViewController {
public:
    SCREEN_CLASS(XueBaViewController)

    static constexpr const char* kTimetableClickCode = "1312101";

    void loadView() override;

    void kechengbiao_action(ui::Button& sender);
    void test_action(ui::Button& sender);

protected:
    void screenDidLoad() override;
};
