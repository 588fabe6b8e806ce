/*
 * Runs the guide pages as a horizontally paging collection view. Each entry of dataSource gives
 * one cell as large as the collection view, with no spacing, so one page fills the view. The page
 * dots and the skip button are added to the scrolling view itself when it appears, so
 * positionControls moves them with the content offset on every scroll. Scrolling updates the
 * current dot, reveals the skip button on the last page and closes the pages past the end; close
 * pops the screen and tells the delegate, once.
 */
#include "Class/Core/Shell/LoadingViewController.h"

#include "Class/Core/Shell/LoadingViewCell.h"

#include "Platform/UI/Controllers/NavigationController.h"

#include <cmath>

namespace {

std::shared_ptr<ui::CollectionViewFlowLayout> horizontalFlowLayout()
{
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    // Horizontal, so the pages lie side by side and paging moves one full width at a time.
    layout->setScrollDirection(ui::CollectionViewScrollDirection::Horizontal);
    return layout;
}

} // namespace

LoadingViewController::LoadingViewController(std::vector<std::string> items)
    : ui::CollectionViewController(horizontalFlowLayout())
    , dataSource(std::move(items))
{
    pageControl = ui::make<ui::PageControl>();
    // The dots only show the page; touches on them do nothing.
    pageControl->setUserInteractionEnabled(false);
    pageControl->setDefersCurrentPageDisplay(true);
    // The dot count is fixed here from the items given at construction.
    pageControl->setNumberOfPages(static_cast<int>(dataSource.size()));

    cacelButton = ui::Button::buttonWithType(ui::ButtonType::Custom);
    cacelButton->setTitle("跳过");
    cacelButton->setTitleColor(ui::Color::white());
    cacelButton->setBounds({ 0, 0, 50, 50 });
    cacelButton->addTarget(this, &LoadingViewController::cacelAction, ui::ControlEvents::TouchUpInside);
}

void LoadingViewController::loadView()
{
    ui::CollectionViewController::loadView();
    auto pages = collectionView();
    pages->setPagingEnabled(true);
    pages->setShowsHorizontalScrollIndicator(false);
    pages->setShowsVerticalScrollIndicator(false);
    pages->setBackgroundColor(ui::Color::white());
}

void LoadingViewController::viewDidLoad()
{
    LoadingViewCell::registerLayout();
    // The layout must be registered before the identifier can refer to it.
    collectionView()->registerCellLayout(LoadingViewCell::kLayoutName, kCellIdentifier);
}

void LoadingViewController::viewDidAppear(bool)
{
    pageControl->sizeToFit();
    pageControl->setBackgroundColor(ui::Color::clear());
    auto pages = collectionView();
    // Because both controls are subviews of the scrolling view, their centres are in content
    // coordinates; positionControls runs only after this, as it returns early until the dots are
    // added.
    pages->addSubview(pageControl);
    pages->addSubview(cacelButton);
    positionControls();
    // Starts transparent and fades in over kFadeInDuration.
    pageControl->setAlpha(0);
    ui::View::animate(kFadeInDuration, [pageControl = pageControl] { pageControl->setAlpha(1); });
    for (int page = 0; page < pageControl->numberOfPages(); ++page)
        pageControl->setDotStyle(page, { .borderWidth = kDotBorderWidth, .borderColor = ui::Color::white() });
}

void LoadingViewController::setLoadingType(int type)
{
    loadingType = type;
    // Any value other than 0 or 1 is stored but leaves the button as it was.
    if (type == 0)
        cacelButton->setHidden(true);
    else if (type == 1)
        cacelButton->setHidden(false);
}

int LoadingViewController::numberOfItemsInSection(ui::CollectionView&, int)
{
    return static_cast<int>(dataSource.size());
}

ui::CollectionViewCellPtr LoadingViewController::cellForItemAtIndexPath(ui::CollectionView& view,
                                                                       const ui::IndexPath& path)
{
    auto cell = std::dynamic_pointer_cast<LoadingViewCell>(view.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, path));
    // An index outside dataSource leaves the cell without a picture.
    if (cell && path.item() >= 0 && path.item() < static_cast<int>(dataSource.size()))
        cell->setImageName(dataSource[static_cast<size_t>(path.item())]);
    return cell;
}

std::optional<ui::Size> LoadingViewController::sizeForItemAtIndexPath(ui::CollectionView& view,
                                                                      ui::CollectionViewLayout&, const ui::IndexPath&)
{
    // Each page takes the collection view's own size.
    return view.frame().size;
}

std::optional<double> LoadingViewController::minimumLineSpacingForSectionAtIndex(ui::CollectionView&,
                                                                                 ui::CollectionViewLayout&, int)
{
    return 0.0;
}

std::optional<double> LoadingViewController::minimumInteritemSpacingForSectionAtIndex(ui::CollectionView&,
                                                                                      ui::CollectionViewLayout&, int)
{
    return 0.0;
}

void LoadingViewController::positionControls()
{
    // Returns early before the view is loaded or before viewDidAppear has added the controls.
    auto pages = isViewLoaded() ? collectionView() : nullptr;
    if (!pages || pageControl->superview() != pages.get())
        return;
    const auto offset = pages->contentOffset();
    const auto size = pages->bounds().size;
    // Example: offset.x 750 with a 375 by 667 view and 37-point dots gives a dot centre of (937.5,
    // 630) and a skip centre of (1047.5, 630).
    const ui::Point dots { offset.x + size.width / 2, size.height - pageControl->bounds().height() };
    pageControl->setCenter(dots);
    cacelButton->setCenter({ dots.x + kSkipButtonOffset, dots.y });
}

void LoadingViewController::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    positionControls();
    const auto offset = scrollView.contentOffset();
    const double pageWidth = scrollView.bounds().width();
    if (pageWidth <= 0)
        return;
    // The whole part: a bounce left of the first page still counts as page 0.
    index = static_cast<int>(std::trunc(offset.x / pageWidth));
    // Example: with 375-point pages an offset of 740 gives 1.97, which stays page 1 until 750 is
    // reached.
    pageControl->setCurrentPage(index);
    // Reaching the last page reveals a hidden skip button and sets loadingType to 1 to match.
    if (cacelButton->isHidden() && index + 1 == static_cast<int>(dataSource.size())) {
        loadingType = 1;
        cacelButton->setHidden(false);
    }
    // Example: three 375-point pages give a content width of 1125, so offsets beyond 1125 - 375 +
    // 60 = 810 close the pages.
    if (offset.x > scrollView.contentSize().width - pageWidth + kOverScrollToClose)
        close();
}

void LoadingViewController::cacelAction()
{
    close();
}

void LoadingViewController::close()
{
    // A drag goes on reporting offsets past the edge after the pages closed.
    if (m_closed)
        return;
    m_closed = true;
    // Popping drops the navigation controller's hold on this screen.
    auto self = shared_from_this();
    if (auto navigation = navigationController())
        navigation->popViewController(false);
    // The delegate is weak: a delegate that is gone, or one that declines the callback, is
    // skipped.
    if (auto* listener = delegate.get(); listener && listener->answers(LoadingViewControllerDelegate::Callback::LoadingViewControllerCallBack))
        listener->LoadingViewControllerCallBack();
}
