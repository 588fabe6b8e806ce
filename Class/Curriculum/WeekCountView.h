#pragma once
// The panel of teaching weeks 1 to 25. Type 1 ("上课") picks the weeks of a
// course, several at once, with the odd, even and all-weeks shortcuts, and is
// confirmed or cancelled. Type 2 ("查询") reports a tapped week at once. The
// owner fades the panel in and out; the panel never hides itself.

#include "Class/Curriculum/WeekCountViewDelegate.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Views/TargetAction.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>
#include <vector>

class WeekCountView : public ui::View {
public:
    static constexpr int kWeeks = 25;
    enum Type { Courses = 1, Query = 2 };
    enum Mode { None = 0, Odd = 1, Even = 2, All = 3 };
    static constexpr int kCancelTag = -200;
    static constexpr int kConfirmTag = -201;
    static constexpr int kWeekAreaTag = 1000;

    WeekCountView(const ui::Rect& frame, int selectModel, ui::WeakRef<WeekCountViewDelegate> theDelegate);
    std::string className() const override { return "WeekCountView"; }

    ui::WeakRef<WeekCountViewDelegate> theDelegate;
    int selectTypeModel { 0 };
    int selectWeekModel { None };
    std::vector<int> selectWeekCountArray;
    std::vector<ui::LabelPtr> lables;
    ui::ButtonPtr oddNumber;
    ui::ButtonPtr evenNumber;
    ui::ButtonPtr allNumber;

    void selectWeekEvent(ui::Label& label);
    bool isHasWeek(int week) const;
    void setSelectModel(int mode);
    void selectNumberAction(ui::Button& sender);
    void setButtonBackgroundColor(int mode);
    void resultAction(ui::Button& sender);

    const ui::ButtonPtr& cancelButton() const { return m_cancelButton; }
    const ui::ButtonPtr& confirmButton() const { return m_confirmButton; }

    static ui::Color chosenColor();
    static ui::Color notChosenColor();

private:
    void buildWeekArea(double width);
    void labelTapped(ui::GestureRecognizer& tap);
    void buildModeButtons(double width, double height);
    ui::ViewPtr m_modeStrip;
    ui::ButtonPtr m_cancelButton;
    ui::ButtonPtr m_confirmButton;
};
