#pragma once
// The banner carousel: banner items (their `pic`: an http address or the name
// of a bundle picture) on three recycled pages of a paging scroll view, the
// current item always on the middle page, turning every 4 seconds while it is
// in a window. A tap reports the current item's index to the delegate.
//
// An empty list shows the background pattern alone, without timer, and taps
// do nothing. A list shorter than the current page starts again at the first
// item. The timer holds the carousel weakly, stops when the carousel leaves
// its window and resumes when it comes back with items.

#include "Class/Core/Widgets/BannerItem.h"
#include "Class/Core/Widgets/CycleScrollViewDelegate.h"

#include "Platform/Foundation/Timer.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Controls/PageControl.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Views/TargetAction.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CycleScrollView : public ui::View, public ui::ScrollViewDelegate {
public:
    explicit CycleScrollView(const ui::Rect& frame);
    ~CycleScrollView() override;
    // The field of an item that holds the picture a page shows.
    using PictureField = std::optional<std::string> BannerItem::*;
    std::string className() const override { return "CycleScrollView"; }

    // Takes element 0 of array as the item list (callers wrap the reply's
    // items in a list of their own; none is no item) and restarts the 4-second timer.
    void setImageArray(const std::vector<BannerList>& array);
    const BannerList& imageArray() const { return m_imageArray; }

    // Lays the three pages out for curPage.
    void reloadData();
    // The items of the pages: previous, current and next, wrapping around.
    void getDisplayImagesWithCurpage(int page);

    // Timer tick: moves on to the next page.
    void timerScrollImage();
    // Tap on a page.
    void tapImage(ui::TapGestureRecognizer& tap);

    // The inner scroll view's callbacks: landing on page 0 or 2 is a step back or forward.
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

    const std::shared_ptr<ui::ScrollView>& scrollView() const { return m_scrollView; }
    void setScrollView(std::shared_ptr<ui::ScrollView> scrollView) { m_scrollView = std::move(scrollView); }
    const ui::WeakRef<CycleScrollViewDelegate>& delegate() const { return m_delegate; }
    void setDelegate(ui::WeakRef<CycleScrollViewDelegate> delegate) { m_delegate = std::move(delegate); }

    int curPage() const { return m_curPage; }
    const BannerList& curImageArray() const { return m_curImageArray; }
    const std::shared_ptr<ui::PageControl>& pageControl() const { return m_pageControl; }
    bool isTurning() const { return m_timer.isValid(); }

    static constexpr double kTurnInterval = 4.0;
    static constexpr double kScrollHeight = 138;

    void didMoveToWindow() override;

protected:
    // A variant that shows another picture field of its items.
    CycleScrollView(const ui::Rect& frame, PictureField picture);
    // A tap on the current item, index in imageArray.
    virtual void reportTap(int index);

private:
    int itemCount() const;
    void startTimer();
    void removePages();

    BannerList m_imageArray;
    std::shared_ptr<ui::ScrollView> m_scrollView;
    std::shared_ptr<ui::PageControl> m_pageControl;
    ui::WeakRef<CycleScrollViewDelegate> m_delegate;
    int m_curPage { 0 };
    BannerList m_curImageArray;
    foundation::TimerToken m_timer;
    PictureField m_picture { &BannerItem::pic };
};

using CycleScrollViewPtr = std::shared_ptr<CycleScrollView>;
