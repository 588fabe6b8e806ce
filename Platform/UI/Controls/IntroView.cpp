/*
 * A view holding a paging ScrollView with one ImageView page per picture name, plus an empty page
 * at the end. It is the scroll view's delegate, and each page carries a tap recognizer that calls
 * tapPage. Both ways of ending go through finish, which m_finished lets run only once.
 */
#include "Platform/UI/Controls/IntroView.h"

#include "Platform/UI/Controls/ImageView.h"

#include <cmath>

namespace ui {

IntroView::IntroView(const Rect& frame, std::vector<std::string> pictures)
    : View(frame), m_pictures(std::move(pictures))
{
    const auto size = frame.size;
    m_scrollView = make<ScrollView>(Rect { 0, 0, size.width, size.height });
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setBounces(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setDelegate(this);
    // One empty page after the last: landing there finishes the introduction.
    m_scrollView->setContentSize({ size.width * static_cast<double>(m_pictures.size() + 1), size.height });
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        auto page = make<ImageView>(media::Image::named(m_pictures[i]));
        page->setFrame({ size.width * static_cast<double>(i), 0, size.width, size.height });
        // ImageView ignores touches by default; without this line the tap recognizer would never
        // fire.
        page->setUserInteractionEnabled(true);
        // The tag is the page index; tapPage uses it to recognise the last picture.
        page->setTag(static_cast<int>(i));
        page->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(this, &IntroView::tapPage));
        m_scrollView->addSubview(page);
    }
    addSubview(m_scrollView);
}

void IntroView::showInView(View& view, double fadeSeconds)
{
    setAlpha(0);
    // shared_from_this requires that a shared_ptr already owns this view.
    view.addSubview(shared_from_this());
    View::animate(fadeSeconds, [this] { setAlpha(1); });
}

void IntroView::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    // The delegate may drop its hold on the pages.
    auto self = shared_from_this();
    // Removing from the superview may drop the last other owner; self keeps the view alive through
    // the delegate call.
    removeFromSuperview();
    if (auto* listener = m_delegate.get())
        listener->introDidFinish();
}

int IntroView::currentPage() const
{
    const double width = bounds().size.width;
    // With a width of 320 and an offset of 650, the ratio 2.03 rounds to page 2.
    return width > 0 ? static_cast<int>(std::lround(m_scrollView->contentOffset().x / width)) : 0;
}

void IntroView::scrollViewDidEndDecelerating(ScrollView&)
{
    // With three pictures, page 3 is the empty page.
    if (currentPage() >= static_cast<int>(m_pictures.size()))
        finish();
}

void IntroView::tapPage(TapGestureRecognizer& tap)
{
    // A tag of count − 1 is the last picture.
    if (tap.view() && tap.view()->tag() + 1 == static_cast<int>(m_pictures.size()))
        finish();
}

} // namespace ui
