#pragma once
// One category's items, a page at a time: the market home's category button
// sets `type` (the clazz) and the title, then pushes it. The first page is
// asked for 0.1 seconds after the view loads; the footer asks for the next
// one, which replaces the list.

#include "Class/Market/MarketPagedList.h"

#include "Class/Core/Shell/ScreenClass.h"

#include <string>

class MarketListController : public MarketPagedList {
public:
    SCREEN_CLASS(MarketListController)

    static constexpr double kFirstRequestDelay = 0.1;

    std::string type;

protected:
    void listDidLoad() override;
    ApiAction pageAction(long long minId) const override;
};
