#pragma once
// Introduction pages: full-page pictures in a paging strip that fades in over
// a view. Swiping past the last page, or tapping it, finishes the
// introduction: the view removes itself and tells its delegate.

#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Views/View.h"
#include "Platform/UI/Views/TargetAction.h"

#include <string>
#include <vector>

namespace ui {

class IntroViewDelegate {
public:
    virtual ~IntroViewDelegate() = default;
    virtual void introDidFinish() = 0;
};

class IntroView : public View, public ScrollViewDelegate {
public:
    IntroView(const Rect& frame, std::vector<std::string> pictures);
    std::string className() const override { return "IntroView"; }

    // Adds the pages to view, fading them in over the given seconds.
    void showInView(View& view, double fadeSeconds);
    // Removes the introduction and tells the delegate, once.
    void finish();

    int currentPage() const;
    size_t pageCount() const { return m_pictures.size(); }
    const std::shared_ptr<ScrollView>& scrollView() const { return m_scrollView; }

    void scrollViewDidEndDecelerating(ScrollView& scrollView) override;
    void tapPage(TapGestureRecognizer& tap);

    IntroViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(WeakRef<IntroViewDelegate> delegate) { m_delegate = std::move(delegate); }

private:
    WeakRef<IntroViewDelegate> m_delegate;
    std::vector<std::string> m_pictures;
    std::shared_ptr<ScrollView> m_scrollView;
    bool m_finished { false };
};

} // namespace ui
