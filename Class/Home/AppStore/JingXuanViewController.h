#pragma once
// Featured apps and app categories on two pages behind a segmented control:
// "精选" lists the featured apps (loaded again each time it is shown), "分类"
// offers four category buttons, each opening that category's list.

#include "Class/Core/Shell/SuperViewController.h"
#include "Class/Home/AppStore/listApp.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/SegmentedControl.h"
#include "Platform/UI/Lists/TableView.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

struct ApiReply;

class JingXuanViewController : public SuperViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
public:
    SCREEN_CLASS(JingXuanViewController)

    struct Category {
        const char* picture;
        const char* pressedPicture;
        const char* title;
        const char* id;
    };
    static const std::array<Category, 4>& categories();
    static constexpr double kRowHeight = 70;

    void segmentAction(ui::SegmentedControl& sender);
    void btnClick1(ui::Button& sender);
    void getCommonSourceData();
    void featuredDidReply(const ApiReply& reply);

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // Set by the opener.
    std::string name;
    int indexb { 0 };
    // Not used by the screen.
    std::string clazz_id;
    int getDataSourceCount { 0 };

    // State and views, as the screen keeps them.
    std::vector<listAppPtr> temp;
    std::shared_ptr<ui::View> jingxuanview;
    std::shared_ptr<ui::View> fenleiView;
    std::shared_ptr<ui::TableView> tableview1;
    long long minId { 0 };

    const std::shared_ptr<ui::SegmentedControl>& segmentedControl() const { return m_segments; }

protected:
    void screenDidLoad() override;

private:
    void buildFeaturedPage();
    void buildCategoryPage();

    std::shared_ptr<ui::SegmentedControl> m_segments;
};
