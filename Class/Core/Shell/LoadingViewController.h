#pragma once
// The first-run guide pages: one full-screen picture per page, page dots, and
// a skip button that shows once the last page has been reached. Scrolling
// more than 60 points past the last page, or the skip button, closes them.

#include "Class/Core/Shell/ScreenClass.h"

#include "Class/Core/Shell/LoadingViewControllerDelegate.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Lists/CollectionViewController.h"
#include "Platform/UI/Controls/PageControl.h"
#include "Platform/UI/Views/TargetAction.h"

#include <memory>
#include <string>
#include <vector>

class LoadingViewController : public ui::CollectionViewController {
public:
    static constexpr const char* kCellIdentifier = "Cell";
    // How far past the last page a scroll must go to close the pages.
    static constexpr double kOverScrollToClose = 60;
    // The skip button sits this far right of the page dots.
    static constexpr double kSkipButtonOffset = 110;
    static constexpr double kFadeInDuration = 0.15;
    // The white ring that keeps the dots visible on light pictures.
    static constexpr double kDotBorderWidth = 1;

    // initWithItems: the picture file names, one page each.
    explicit LoadingViewController(std::vector<std::string> items);

    SCREEN_CLASS(LoadingViewController)
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    bool prefersStatusBarHidden() const override { return true; }

    // 0 hides the skip button, 1 shows it.
    void setLoadingType(int type);

    int loadingType { 0 };
    ui::WeakRef<LoadingViewControllerDelegate> delegate;
    std::vector<std::string> dataSource;
    int index { 0 };
    std::shared_ptr<ui::PageControl> pageControl;
    std::shared_ptr<ui::Button> cacelButton;

    // Collection view data source and layout.
    int numberOfItemsInSection(ui::CollectionView&, int section) override;
    ui::CollectionViewCellPtr cellForItemAtIndexPath(ui::CollectionView& view, const ui::IndexPath& path) override;
    std::optional<ui::Size> sizeForItemAtIndexPath(ui::CollectionView& view, ui::CollectionViewLayout&,
                                                   const ui::IndexPath&) override;
    std::optional<double> minimumLineSpacingForSectionAtIndex(ui::CollectionView&, ui::CollectionViewLayout&,
                                                              int) override;
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(ui::CollectionView&, ui::CollectionViewLayout&,
                                                                   int) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;

    void cacelAction();

private:
    void positionControls();
    void close();

    bool m_closed { false };
};
