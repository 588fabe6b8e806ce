#pragma once
// What the pop-up panel's close button tells its owner. The one callback is
// optional: a delegate that declines it through answers() is sent nothing.

class popViewDelegate {
public:
    enum class Callback { popViewCloseBtnDidClick };

    virtual ~popViewDelegate() = default;

    // Whether the delegate takes the callback; every delegate does unless it says otherwise.
    virtual bool answers(Callback /*callback*/) const { return true; }
    virtual void popViewCloseBtnDidClick() = 0;
};
