#pragma once
// The banner carousel: picture items (key "pic": an http address or the name
// of a bundle picture) on three recycled pages of a paging scroll view, the
// current item always on the middle page, turning every 4 seconds while it is
// in a window. A tap reports the current item's index to the delegate.
//
// An empty list shows the background pattern alone, without timer, and taps
// do nothing. A list shorter than the current page starts again at the first
// item. The timer holds the carousel weakly, stops when the carousel leaves
// its window and resumes when it comes back with items.

#include "Class/Core/Widgets/CycleScrollViewDelegate.h"

#include "Platform/Foundation/Timer.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Controls/PageControl.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Views/TargetAction.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>
#include <vector>

class CycleScrollView : public ui::View, public ui::ScrollViewDelegate {
public:
    explicit CycleScrollView(const ui::Rect& frame);
    ~CycleScrollView() override;
    // The key of an item's picture address.
    static constexpr const char* kPictureKey = "pic";
    std::string className() const override { return "CycleScrollView"; }

    // Takes element 0 of array as the item list (callers wrap the reply list
    // in an array of their own) and restarts the 4-second timer.
    void setImageArray(const foundation::Json& array);
    const foundation::Json& imageArray() const { return m_imageArray; }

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
    const std::vector<foundation::Json>& curImageArray() const { return m_curImageArray; }
    const std::shared_ptr<ui::PageControl>& pageControl() const { return m_pageControl; }
    bool isTurning() const { return m_timer.isValid(); }

    static constexpr double kTurnInterval = 4.0;
    static constexpr double kScrollHeight = 138;

    void didMoveToWindow() override;

protected:
    // A variant whose items keep their picture under another key.
    CycleScrollView(const ui::Rect& frame, std::string pictureKey);
    // A tap on the current item, index in imageArray.
    virtual void reportTap(int index);

private:
    int itemCount() const;
    void startTimer();
    void removePages();

    foundation::Json m_imageArray = foundation::Json::array();
    std::shared_ptr<ui::ScrollView> m_scrollView;
    std::shared_ptr<ui::PageControl> m_pageControl;
    ui::WeakRef<CycleScrollViewDelegate> m_delegate;
    int m_curPage { 0 };
    std::vector<foundation::Json> m_curImageArray;
    foundation::TimerToken m_timer;
    std::string m_pictureKey { kPictureKey };
};

using CycleScrollViewPtr = std::shared_ptr<CycleScrollView>;
