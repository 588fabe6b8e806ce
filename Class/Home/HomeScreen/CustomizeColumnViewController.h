#pragma once
// The column customiser: the shown columns as a grid of tiles that can be
// reordered by long press and drag and removed by a tap in edit mode, and the
// other columns in the "更多频道" list, whose rows join the grid when tapped.
// "完成" stores both groups in "column.archiv17"; the back button tells the
// home screen the shown group unless changes are still unsaved.

#include "Class/Core/Shell/SuperViewController.h"
#include "Class/Home/HomeScreen/ColumnArchive.h"
#include "Class/Home/HomeScreen/ColumnItemModel.h"
#include "Class/Home/HomeScreen/CustomizeColumnDelegate.h"

#include "Platform/UI/Controllers/BarButtonItem.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Views/TargetAction.h"

#include <memory>
#include <string>
#include <vector>

class CustomizeColumnViewController : public SuperViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
public:
    CustomizeColumnViewController();
    ~CustomizeColumnViewController() override;

    SCREEN_CLASS(CustomizeColumnViewController)
    void screenDidLoad() override;

    // The guide picture was tapped.
    void touch();
    void creatUI();

    // Tiles.
    void buttonClicked(ui::Button& sender);
    void longPressGesture(ui::LongPressGestureRecognizer& sender);
    // The position of the first tile other than withButton whose frame holds point, else -1.
    int indexOfPoint(ui::Point point, const ui::Button& withButton) const;
    void reloadSelectedColumnFromIndex(int fromIndex, int toIndex);
    // Flies a new tile for position index from the list row's title button (at withCGRect) into the grid.
    void moveButton(const ui::Button& button, ui::Rect withCGRect, int index);

    // Bar buttons.
    void completeButtonClicked();
    void backButtonClicked();
    bool isCompleteButtonShown();

    // The "更多频道" list.
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    // Every row may be edited; being asked means changes are on the way, so "完成" shows.
    bool canEditRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // Geometry for a screen W points wide.
    static ui::Rect tileFrame(int index, double screenWidth);
    // The "更多频道" label's y for n shown columns.
    static double moreLabelY(size_t shownCount);

    static constexpr double kAnimationDuration = 0.8;
    static constexpr double kLongPressDuration = 0.2;
    static constexpr double kRowHeight = 64;
    static constexpr double kShakeAngle = 0.1;
    static constexpr double kShakeDuration = 0.1;
    static constexpr const char* kShakeAnimationKey = "shakeAnimation";
    static constexpr const char* kFirstUseKey = "first";
    static constexpr const char* kGuidePicture = "comp@2x";
    static constexpr int kRowTitleTag = 100;

    // State.
    ui::Point startPoint;
    ui::Point originPoint;
    bool contain { false };
    bool isShaking { false };
    ui::BarButtonItemPtr rightItem;
    ui::ImageViewPtr imageV;
    ColumnList completingSelectionArray;
    ui::WeakRef<CustomizeColumnDelegate> delegate;
    std::vector<ui::ButtonPtr> selectedColumnArray;
    ui::TableViewPtr showTableView;
    ColumnList unSelectedColumnArray;

    // The "更多频道" label, which moves with the grid.
    const ui::LabelPtr& moreLabel() const { return m_moreLabel; }

private:
    void loadColumns();
    void showGuideIfFirstUse();
    void buildNavigationItems();
    void showCompleteButton();
    void hideCompleteButton();
    ui::ButtonPtr makeTile(const std::string& title, int index);
    void connectTile(const ui::ButtonPtr& tile);
    void startShaking(ui::Button& tile);
    void placeMoreLabel(double y);
    void removeTile(ui::Button& tile);
    void dropTile(ui::Button& tile);
    double screenWidth() const;
    double viewHeight() const;
    // Blocks every touch of the app while a column flies; the result lifts it.
    std::shared_ptr<void> blockUserInput();

    ui::LabelPtr m_moreLabel;
};

using CustomizeColumnViewControllerPtr = std::shared_ptr<CustomizeColumnViewController>;
