#pragma once
// The banner carousel of the school news tabs: the shared carousel showing
// its items' `banner_pic`, reporting taps to its own delegate
// protocol. A page whose picture is missing shows the background and still
// reports its tap.

#include "Class/Campus/SchoolCycleScrollViewDelegate.h"

#include "Class/Core/Widgets/CycleScrollView.h"

class schoolcyScrollview : public CycleScrollView {
public:
    explicit schoolcyScrollview(const ui::Rect& frame) : CycleScrollView(frame, &BannerItem::banner_pic) {}
    std::string className() const override { return "schoolcyScrollview"; }

    const ui::WeakRef<SchoolCycleScrollViewDelegate>& delegate() const { return m_schoolDelegate; }
    void setDelegate(ui::WeakRef<SchoolCycleScrollViewDelegate> delegate) { m_schoolDelegate = std::move(delegate); }

protected:
    void reportTap(int index) override
    {
        auto* delegate = m_schoolDelegate.get();
        if (delegate && delegate->answers(SchoolCycleScrollViewDelegate::Callback::SchoolcycleScrollView))
            delegate->SchoolcycleScrollView(*this, index);
    }

private:
    ui::WeakRef<SchoolCycleScrollViewDelegate> m_schoolDelegate;
};
