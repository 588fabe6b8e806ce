#pragma once
// The market home: eight category buttons over the wave pictures and the
// advertisement, then the newest items of the "book" category. Its bar
// offers the publish form ("add") and the search ("query"); a category
// button opens that category's list, a row the item's detail. Nothing in the
// app opens it; the driver's "open" does.

#include "Class/Market/CustomButton.h"
#include "Class/Market/MarketItem.h"

#include "Class/Core/Shell/ScreenClass.h"

#include "Platform/UI/Controls/ProgressHUD.h"
#include "Platform/UI/Lists/TableViewController.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

struct ApiReply;

class StrollMarketController : public ui::TableViewController {
public:
    StrollMarketController() : ui::TableViewController(ui::TableViewStyle::Plain) {}
    SCREEN_CLASS(StrollMarketController)

    static constexpr double kHeaderHeight = 290;
    static constexpr double kButtonWidth = 46;
    static constexpr double kButtonHeight = 81;
    static constexpr const char* kListClazz = "book";
    static constexpr const char* kPublishTitle = "跳蚤市场-发布";
    static constexpr const char* kFavouritesTitle = "猜你喜欢";

    // One category button: its title, its picture and the clazz its list shows.
    struct Category {
        const char* title;
        const char* picture;
        const char* clazz;
    };
    // The categories by button tag.
    static const std::array<Category, 8>& categories();

    void viewDidLoad() override;

    // The bar's buttons and the category buttons' action.
    void addItem();
    void query();
    void categoryTapped(ui::Button& button);

    const std::vector<MarketItemPtr>& dataArray() const { return m_dataArray; }
    const std::vector<std::shared_ptr<CustomButton>>& categoryButtons() const { return m_buttons; }
    const ui::ProgressHUDPtr& progressHUD() const { return m_hud; }

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

private:
    void buildBarButtons();
    std::shared_ptr<ui::View> buildHeader(double width);
    void requestNewest();
    void newestDidReply(const ApiReply& reply);

    std::vector<MarketItemPtr> m_dataArray;
    std::vector<std::shared_ptr<CustomButton>> m_buttons;
    ui::ProgressHUDPtr m_hud;
};
