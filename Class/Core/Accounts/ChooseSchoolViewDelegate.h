#pragma once
// What the school field asks of its owner: open the school search. A
// delegate that declines the callback through answers() is sent nothing.

class ChooseSchoolViewDelegate {
public:
    enum class Callback { onclickChooseSchoolView };

    virtual ~ChooseSchoolViewDelegate() = default;

    // Whether the delegate takes the callback; every delegate does unless it says otherwise.
    virtual bool answers(Callback /*callback*/) const { return true; }
    virtual void onclickChooseSchoolView() = 0;
};
