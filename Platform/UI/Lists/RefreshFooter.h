#pragma once
// The pull-up half of pull-to-refresh: below the content, for loading more.
// A mouse wheel turned on at the content's end pulls it too (the points past
// the end add up while the content stays there), and past its height it
// loads more, as a drag let go there does, and shows itself loading. It does
// so once for an end and a turn of the wheel: a wheel spun on after a load
// that brought nothing asks again only once new rows came, the content was
// moved off its end, or the wheel rested and turned again after the load
// ended (a page shown in place of the last, of the same size, ends where the
// last did), so a spinning wheel does not send a request every other click.

#include "Platform/UI/Lists/RefreshHeader.h"

#include <optional>

namespace ui {

class RefreshFooter : public RefreshView, public PullPastEnd {
public:
    RefreshFooter();
    std::string className() const override { return "RefreshFooter"; }

    void didMoveToSuperview() override;
    void scrollViewDidScroll(ScrollView& scroll) override;
    void scrollViewDidChangeContentSize(ScrollView& scroll) override;
    bool takesPullPastEnd(const ScrollView& scroll) const override;
    void pulledPastEndByWheel(ScrollView& scroll, double points) override;

protected:
    bool pulledFarEnough(const ScrollView& scroll) const override;
    void reserveRoom(ScrollView& scroll, bool reserve) override;
    void place(const ScrollView& scroll) override;
    void didEndRefreshing(ScrollView& scroll) override;

private:
    // The wheel loaded more at the end shown now, and has not turned anew since that load ended.
    bool wheelLoadedHere(const ScrollView& scroll) const;

    // How far the wheel has pulled past the end since the content last moved.
    double m_wheelPull { 0 };
    // The wheel has loaded more at the end shown now.
    bool m_wheelLoadedHere { false };
    // When the last load ended, on the run loop's clock.
    std::optional<double> m_loadEnded;
};

// Adds a footer to the scroll view that calls target->action() on a pull-up.
template<class T, class Method>
std::shared_ptr<RefreshFooter> addRefreshFooter(ScrollView& scroll, T&& target, Method action)
{
    return addRefreshView<RefreshFooter>(scroll, std::forward<T>(target), action);
}

} // namespace ui
