#pragma once
// What the WiFi time pop-up's panel tells its owner. The one callback is
// optional: a delegate that declines it through answers() is sent nothing.

class wifiViewDelegate {
public:
    enum class Callback { popViewCloseBtnDidClick };

    virtual ~wifiViewDelegate() = default;

    virtual bool answers(Callback /*callback*/) const { return true; }
    virtual void popViewCloseBtnDidClick() = 0;
};
