#pragma once
// The items the signed-in student published, a page at a time ("我的发布"):
// the first page at once, the next one through the footer, each in place of
// the list. Nothing in the app opens it; the driver's "open" does.

#include "Class/Market/MarketPagedList.h"

#include "Class/Core/Shell/ScreenClass.h"

class MyPublishController : public MarketPagedList {
public:
    SCREEN_CLASS(MyPublishController)

    static constexpr const char* kTitle = "我的发布";

protected:
    void listDidLoad() override;
    ApiAction pageAction(long long minId) const override;
};
