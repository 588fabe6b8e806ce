#pragma once
// The pieces the further app lists build alike: the grey background, the bar
// with its back button and title label, and the plain list they serve.

#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/RefreshFooter.h"
#include "Platform/UI/RefreshHeader.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/ViewController.h"

#include <memory>
#include <string>

namespace appscreen {

inline const ui::Color kBackgroundGrey = ui::Color::rgb255(242, 242, 242);

// The bar's left items: "BACK" (20 × 20 at (0, 11)) sending back, then a white 18-point title at (40, 6), 100 × 30.
template<class Screen>
std::shared_ptr<ui::Label> setBackAndTitle(Screen& screen, const std::string& title, void (Screen::*back)())
{
    auto backButton = ui::make<ui::Button>(ui::Rect { 0, 11, 20, 20 });
    backButton->setImage(media::Image::named("BACK"), ui::ControlState::Normal);
    backButton->addTarget(&screen, back, ui::ControlEvents::TouchUpInside);
    auto label = ui::make<ui::Label>(ui::Rect { 40, 6, 100, 30 });
    label->setText(title);
    label->setTextColor(ui::Color::white());
    label->setFont(ui::Font::systemFont(18));
    label->setTextAlignment(ui::TextAlignment::Left);
    label->setBackgroundColor(ui::Color::clear());
    screen.navigationItem().setLeftBarButtonItems(
        { std::make_shared<ui::BarButtonItem>(backButton), std::make_shared<ui::BarButtonItem>(label) });
    return label;
}

// A grey list at (0, 0), 320 wide, without separators, served by the screen.
template<class Screen>
std::shared_ptr<ui::TableView> makeList(Screen& screen, double height)
{
    auto table = ui::make<ui::TableView>(ui::Rect { 0, 0, 320, height });
    table->setBackgroundColor(kBackgroundGrey);
    table->separatorStyle = ui::TableViewCellSeparatorStyle::None;
    table->setDataSource(ui::WeakRef<ui::TableViewDataSource>(&screen));
    table->setDelegate(ui::WeakRef<ui::TableViewDelegate>(&screen));
    return table;
}

// Ends the pull of whichever control started one.
inline void endRefreshing(const std::shared_ptr<ui::RefreshHeader>& header,
                          const std::shared_ptr<ui::RefreshFooter>& footer)
{
    if (header)
        header->endRefreshing();
    if (footer)
        footer->endRefreshing();
}

} // namespace appscreen
