/*
 * Lays out the about screen with fixed frames: the icon, the version label, and a non-scrolling
 * table from y 180 that fills the rest of the view. The screen is the table's data source and
 * delegate. It answers with two rows of 50 points, each a fresh cell with only a text label.
 */
#include "Class/Core/SideMenu/AboutViewController.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"

#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Lists/TableViewCell.h"

void AboutViewController::screenDidLoad()
{
    // The view does not extend under the bars, so the fixed y offsets below start under the
    // navigation bar.
    setEdgesForExtendedLayout(ui::RectEdge::None);
    navbar::setBackAndTitleInOneView(*this, "关于", &ScreenBack::back);
    auto root = view();
    root->setBackgroundColor(ui::Color::white());
    auto icon = ui::make<ui::ImageView>(ui::Rect { 121, 50, 72, 72 });
    icon->setImage(media::Image::named("Icon-76.png"));
    root->addSubview(icon);
    auto version = ui::make<ui::Label>(ui::Rect { 40, 145, 230, 30 });
    version->setText("VelmoraiOS版：V2.01");
    version->setFont(ui::Font::systemFont(15));
    version->setTextAlignment(ui::TextAlignment::Center);
    root->addSubview(version);
    const ui::Rect bounds = root->bounds();
    // The height is clamped at 0 so a short view gives an empty table, not a negative height.
    // Example: a bounds height of 568 gives 388.
    aboutTableView = ui::make<ui::TableView>(ui::Rect { 0, 180, bounds.size.width, std::max(0.0, bounds.size.height - 180) });
    aboutTableView->setScrollEnabled(false);
    aboutTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    aboutTableView->setDataSource(this);
    aboutTableView->setDelegate(this);
    root->addSubview(aboutTableView);
}

void AboutViewController::screenWillAppear(bool /*animated*/)
{
    // The bar is shown again on each appearance, whatever the previous screen left it as.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false);
}

int AboutViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return 2;
}

double AboutViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return 50;
}

ui::TableViewCellPtr AboutViewController::cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    // A new cell is made on every call with an empty reuse identifier; nothing is dequeued.
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
    // Row 0 reads "check for updates". Any other row, which here can only be row 1, reads
    // "feedback".
    cell->textLabel()->setText(indexPath.row == 0 ? "检查更新" : "意见反馈");
    cell->textLabel()->setFont(ui::Font::systemFont(15));
    cell->textLabel()->setTextColor(ui::Color::black());
    return cell;
}
