#pragma once
// Told when the guide pages close. The call is optional: a delegate that
// declines it through answers() is sent nothing.

class LoadingViewControllerDelegate {
public:
    enum class Callback { LoadingViewControllerCallBack };

    virtual ~LoadingViewControllerDelegate() = default;

    // Whether the delegate takes the callback; every delegate does unless it says otherwise.
    virtual bool answers(Callback /*callback*/) const { return true; }
    virtual void LoadingViewControllerCallBack() = 0;
};
