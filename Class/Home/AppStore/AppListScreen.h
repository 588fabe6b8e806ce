#pragma once
// The pieces the further app lists build alike: the grey background and the
// plain list they serve (their bar is the shared back-and-title bar).

#include "Class/Core/Widgets/BackAndTitleBar.h"

#include "Platform/UI/Lists/RefreshFooter.h"
#include "Platform/UI/Lists/RefreshHeader.h"
#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Controllers/ViewController.h"

#include <memory>
#include <string>

namespace appscreen {

inline const ui::Color kBackgroundGrey = ui::Color::rgb255(242, 242, 242);

// The lists are drawn 320 points wide on every screen.
inline constexpr double kListWidth = 320;

// A grey list at (0, 0), kListWidth wide, without separators, served by the screen.
template<class Screen>
std::shared_ptr<ui::TableView> makeList(Screen& screen, double height)
{
    auto table = ui::make<ui::TableView>(ui::Rect { 0, 0, kListWidth, height });
    table->setBackgroundColor(kBackgroundGrey);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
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
