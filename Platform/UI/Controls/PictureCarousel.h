#pragma once
// Pages of pictures side by side in a paging scroll view, each picture asked
// of the data source. A timer turns to the next page (after the last: the
// first) while the carousel is in a window and has more than one page; a
// page indicator stands along the bottom and hides for a single page; a tap
// reports the page shown to the delegate.

#include "Platform/Foundation/Timer.h"
#include "Platform/Media/Image.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Controls/PageControl.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Views/TargetAction.h"
#include "Platform/UI/Views/View.h"

#include <memory>

namespace ui {

class PictureCarousel;

class PictureCarouselDataSource {
public:
    virtual ~PictureCarouselDataSource() = default;
    virtual int numberOfPages(PictureCarousel& carousel) = 0;
    virtual media::ImagePtr pictureForPage(PictureCarousel& carousel, int page) = 0;
};

class PictureCarouselDelegate {
public:
    virtual ~PictureCarouselDelegate() = default;
    virtual void didTapPage(PictureCarousel& /*carousel*/, int /*page*/) {}
};

class PictureCarousel : public View, public ScrollViewDelegate {
public:
    explicit PictureCarousel(const Rect& frame);
    std::string className() const override { return "PictureCarousel"; }

    static constexpr double kIndicatorHeight = 20;

    PictureCarouselDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(WeakRef<PictureCarouselDataSource> dataSource) { m_dataSource = std::move(dataSource); }
    PictureCarouselDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(WeakRef<PictureCarouselDelegate> delegate) { m_delegate = std::move(delegate); }

    // Seconds between turns; 0 never turns. Applies from the next reloadData.
    double turnInterval() const { return m_turnInterval; }
    void setTurnInterval(double value) { changeProperty(m_turnInterval, value); }

    // Asks the data source again and starts at the first page.
    void reloadData();
    int numberOfPages() const { return m_pages; }
    int currentPage() const { return m_currentPage; }
    void turnToNextPage();
    bool isTurning() const { return m_timer.isValid(); }

    const std::shared_ptr<ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<PageControl>& pageControl() const { return m_pageControl; }

    void layoutSubviews() override;
    void didMoveToWindow() override;
    void scrollViewDidEndDecelerating(ScrollView& scrollView) override;

private:
    double m_turnInterval { 0 };
    WeakRef<PictureCarouselDelegate> m_delegate;
    WeakRef<PictureCarouselDataSource> m_dataSource;
    void showPage(int page);
    void updateTimer();
    void tapPage(TapGestureRecognizer& tap);

    std::shared_ptr<ScrollView> m_scrollView;
    std::shared_ptr<PageControl> m_pageControl;
    int m_pages { 0 };
    int m_currentPage { 0 };
    foundation::TimerToken m_timer;
};

using PictureCarouselPtr = std::shared_ptr<PictureCarousel>;

} // namespace ui
