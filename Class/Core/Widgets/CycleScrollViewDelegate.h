#pragma once
// What the banner carousel reports: a tap on its current item. A delegate
// that declines the callback through answers() is never asked.

class CycleScrollView;

class CycleScrollViewDelegate {
public:
    enum class Callback { cycleScrollView };

    virtual ~CycleScrollViewDelegate() = default;

    // Whether the delegate takes the callback; every delegate does unless it says otherwise.
    virtual bool answers(Callback /*callback*/) const { return true; }
    // didSelectImageView is the index in imageArray of the tapped item, not a view.
    virtual void cycleScrollView(CycleScrollView& cycleScrollView, int didSelectImageView) = 0;
};
