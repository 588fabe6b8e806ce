#pragma once
// What the school-page carousel reports: a tap on its current item. A
// delegate that declines the callback through answers() is never asked.

class schoolcyScrollview;

class SchoolCycleScrollViewDelegate {
public:
    enum class Callback { SchoolcycleScrollView };

    virtual ~SchoolCycleScrollViewDelegate() = default;

    virtual bool answers(Callback /*callback*/) const { return true; }
    // didSelectImageView is the index of the item on the current page.
    virtual void SchoolcycleScrollView(schoolcyScrollview& scrollView, int didSelectImageView) = 0;
};
