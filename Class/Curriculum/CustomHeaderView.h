#pragma once
// The day titles above the week grid, with today's column flagged while the
// first week shows.

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Views/View.h"

#include <string>
#include <vector>

class CustomHeaderView : public ui::View {
public:
    CustomHeaderView();
    std::string className() const override { return "CustomHeaderView"; }

    // The day buttons, Monday first.
    std::vector<ui::ButtonPtr> buttons;

    // Flags today's column when week is 1, and no column otherwise.
    void refershView(int week);
    // "一" for 0 (and any value outside 1 to 6), "二" to "日" for 1 to 6.
    static std::string getDayByInt(int column);
    // Today's weekday, 1 Monday to 7 Sunday, in the default time zone.
    static int todayWeekday();
};
