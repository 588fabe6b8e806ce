#pragma once
// What the week picker reports: the chosen weeks as text, whether there is a
// result ("确定" or a week of a type-2 picker) and the mode. A delegate that
// declines the callback through answers() is sent nothing.

#include <string>

class WeekCountViewDelegate {
public:
    enum class Callback { selectWeekCountResult };

    virtual ~WeekCountViewDelegate() = default;

    virtual bool answers(Callback /*callback*/) const { return true; }

    virtual void selectWeekCountResult(const std::string& result, bool hasResult, int selectModel) = 0;
};
