#pragma once
// What the hot-keyword pad reports: a tapped bubble's text. The callback is
// optional; a delegate that declines it through answers() is never asked.

#include <string>

class ZWYSearchShowViewDelegate {
public:
    enum class Callback { searchHotTaglibWithKeyWord };

    virtual ~ZWYSearchShowViewDelegate() = default;
    virtual bool answers(Callback /*callback*/) const { return true; }
    virtual void searchHotTaglibWithKeyWord(const std::string& /*keyWord*/) {}
};
