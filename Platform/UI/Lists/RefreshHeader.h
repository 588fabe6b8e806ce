#pragma once
// Pull-to-refresh on a scroll view. A header above the content starts its
// action when the content is pulled down past it and let go; a footer below
// the content does so when pulled up. While refreshing, the scroll view's
// inset keeps the indicator in view; endRefreshing gives the room back.

#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Views/TargetAction.h"

#include <string>

namespace ui {

class RefreshView : public View, public ScrollViewDelegate {
public:
    enum class State { Idle, Pulling, Refreshing };
    static constexpr double kHeight = 54;

    template<class T, class Method>
    void setTarget(T* target, Method action) { m_action = TargetAction<RefreshView>(target, action); }
    template<class T, class Method>
    void setTarget(const std::shared_ptr<T>& target, Method action) { m_action = TargetAction<RefreshView>(target, action); }

    State state() const { return m_state; }
    bool isRefreshing() const { return m_state == State::Refreshing; }
    // Shows the indicator and sends the action.
    void beginRefreshing();
    void endRefreshing();
    std::string text() const { return m_label->text(); }
    std::string displayText() const override { return {}; } // the hint is not a tap target

    void scrollViewDidScroll(ScrollView& scroll) override;
    void scrollViewDidEndDragging(ScrollView& scroll, bool willDecelerate) override;
    void scrollViewDidChangeContentSize(ScrollView& scroll) override;
    void didMoveToSuperview() override;

protected:
    RefreshView(std::string idle, std::string pulling, std::string refreshing);
    ScrollView* scrollView() const { return dynamic_cast<ScrollView*>(superview()); }
    virtual bool pulledFarEnough(const ScrollView& scroll) const = 0;
    virtual void reserveRoom(ScrollView& scroll, bool reserve) = 0;
    virtual void place(const ScrollView& scroll) = 0;
    // The load or refresh that began ended (endRefreshing).
    virtual void didEndRefreshing(ScrollView&) {}

private:
    void setState(State state);

    std::string m_texts[3];
    LabelPtr m_label;
    State m_state { State::Idle };
    bool m_observing { false };
    TargetAction<RefreshView> m_action;
};

// Adds a refresh view of this kind to the scroll view, calling target->action() when pulled.
template<class Refresh, class T, class Method>
std::shared_ptr<Refresh> addRefreshView(ScrollView& scroll, T&& target, Method action)
{
    auto refresh = make<Refresh>();
    refresh->setTarget(std::forward<T>(target), action);
    scroll.addSubview(refresh);
    return refresh;
}

class RefreshHeader : public RefreshView {
public:
    RefreshHeader();
    std::string className() const override { return "RefreshHeader"; }

protected:
    bool pulledFarEnough(const ScrollView& scroll) const override;
    void reserveRoom(ScrollView& scroll, bool reserve) override;
    void place(const ScrollView& scroll) override;
};

// Adds a header to the scroll view that calls target->action() on a pull-down.
template<class T, class Method>
std::shared_ptr<RefreshHeader> addRefreshHeader(ScrollView& scroll, T&& target, Method action)
{
    return addRefreshView<RefreshHeader>(scroll, std::forward<T>(target), action);
}

} // namespace ui
