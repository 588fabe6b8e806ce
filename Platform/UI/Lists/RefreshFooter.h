#pragma once
// The pull-up half of pull-to-refresh: below the content, for loading more.

#include "Platform/UI/Lists/RefreshHeader.h"

namespace ui {

class RefreshFooter : public RefreshView {
public:
    RefreshFooter();
    std::string className() const override { return "RefreshFooter"; }

protected:
    bool pulledFarEnough(const ScrollView& scroll) const override;
    void reserveRoom(ScrollView& scroll, bool reserve) override;
    void place(const ScrollView& scroll) override;
};

// Adds a footer to the scroll view that calls target->action() on a pull-up.
template<class T, class Method>
std::shared_ptr<RefreshFooter> addRefreshFooter(ScrollView& scroll, T&& target, Method action)
{
    return addRefreshView<RefreshFooter>(scroll, std::forward<T>(target), action);
}

} // namespace ui
