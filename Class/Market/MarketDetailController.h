#pragma once
// One market item: its picture, price, time, name with condition text and
// details, and a button that calls the seller. The opener sets `info` before
// pushing it. Its layout, named after the class, gives the outlets.

#include "Class/Core/Shell/SuperViewController.h"
#include "Class/Market/MarketItem.h"
#include "Class/Market/MarketPublishConfig.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Lists/TableView.h"

#include <memory>
#include <string>

class MarketDetailController : public SuperViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
public:
    SCREEN_CLASS(MarketDetailController)

    static constexpr const char* kTitle = "跳蚤市场详情";
    static constexpr const char* kCallingModel = "iPhone";
    static constexpr const char* kNoPhoneMessage = "对不起，您的设备不支持电话功能";
    static constexpr const char* kDialPrefix = "telprompt://";
    static constexpr double kRowHeight = 55;

    const MarketItem& info() const { return *m_info; }
    void setInfo(MarketItemPtr item) { m_info = item ? std::move(item) : std::make_shared<MarketItem>(); }

    // The layout's outlets.
    ui::ImageViewPtr topImageView;
    ui::LabelPtr price;
    ui::LabelPtr dataTime;
    std::shared_ptr<ui::TableView> infoView;
    ui::ButtonPtr concatButton;

    void loadView() override;

    // The call button's action.
    void contact();
    // The condition text of a condition code.
    std::string keyForValue(const std::string& code) const { return m_config.textOfCondition(code); }

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

protected:
    void screenDidLoad() override;
    void screenWillAppear(bool animated) override;

private:
    MarketItemPtr m_info { std::make_shared<MarketItem>() };
    MarketPublishConfig m_config;
};
