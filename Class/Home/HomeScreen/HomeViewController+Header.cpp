// The table header: banner carousel, wave, and the grid of tiles that
// collapses to two rows when there are more than eight columns.

#include "Class/Home/HomeScreen/HomeViewController.h"

#include "Platform/Foundation/UserDefaults.h"

namespace {

// Tiles are 72-point squares and rows start 82 points apart, which leaves 10 points between rows.
constexpr double kTileSize = 72;
constexpr double kRowPitch = 82;
constexpr size_t kTilesPerRow = 4;
constexpr size_t kCollapsedTiles = 8;
constexpr double kWaveHeight = 10;

} // namespace

// Header height is middleY + middleHeight, with the 138-point banner: 247 for up to 4 columns, 337
// for up to 8, 357 collapsed with 8 tiles, 427 spread with up to 12 and 487 beyond. firstRowY is
// measured inside the middle view, so tiles start 148 to 158 points down, just under the banner
// and wave.
HomeViewController::HeaderGeometry HomeViewController::headerGeometry(size_t n, bool spread)
{
    const double H = kBannerHeight;
    if (n <= 4)
        return { H - 180, 289, 193, n };
    if (n <= 8)
        return { H - 90, 289, 110, n };
    if (!spread)
        return { H - 70, 289, 90, kCollapsedTiles };
    if (n <= 12)
        return { H, 289, 10, n };
    return { H, 349, 10, n };
}

ui::Rect HomeViewController::tileFrame(size_t index, double width, double firstRowY)
{
    // Four tiles and five equal gaps fill the width: at 320 points the gap is (320 - 288) / 5 =
    // 6.4, so index 5 (column 1, row 1) sits at x = 6.4 + 78.4 = 84.8 and y = firstRowY + 82.
    const double gap = (width - kTilesPerRow * kTileSize) / 5;
    const double column = static_cast<double>(index % kTilesPerRow);
    const double row = static_cast<double>(index / kTilesPerRow);
    return { gap + (gap + kTileSize) * column, firstRowY + kRowPitch * row, kTileSize, kTileSize };
}

void HomeViewController::layoutHeaderFrames()
{
    const double W = view()->bounds().width();
    const auto geometry = headerGeometry(schoolMenuArray.size(), _hasSpread);
    const ui::Rect middle { 0, geometry.middleY, W, geometry.middleHeight };
    _middleImageView->setFrame(middle);
    bkView->setFrame(middle);
    // The header's height comes from the geometry, and the toggle button is later placed from the
    // bottom of this frame.
    _headerView->setFrame({ 0, 0, listTableView->bounds().width(), geometry.headerHeight() });
}

void HomeViewController::creatHeaderView()
{
    const double W = view()->bounds().width();
    _headerView = ui::make<ui::View>();
    bkView = ui::make<ui::ImageView>(media::Image::named("background789"));
    _middleImageView = ui::make<ui::View>();
    _middleImageView->setBackgroundColor(ui::Color::clear());
    m_cycleScrollView = ui::make<CycleScrollView>(ui::Rect { 0, 0, W, kBannerHeight });
    m_cycleScrollView->setBackgroundColor(ui::Color::white());
    m_cycleScrollView->setDelegate(this);
    m_waveView = ui::make<ui::ImageView>(media::Image::named("wave"));
    m_waveView->setFrame({ 0, kBannerHeight, W, kWaveHeight });

    _headerView->addSubview(bkView);
    _headerView->addSubview(_middleImageView);
    _headerView->addSubview(m_cycleScrollView);
    _headerView->addSubview(m_waveView);
    // Frames are set first because the toggle button is positioned from the header's frame.
    layoutHeaderFrames();
    // On the first build a needed button is only created, at 50 by 20; hiding, resizing and its up
    // or down image wait for later rebuilds.
    updateToggleButton(true);
    listTableView->setTableHeaderView(_headerView);
    adjustButtonFrame();
}

void HomeViewController::updateHeaderView()
{
    layoutHeaderFrames();
    listTableView->setTableHeaderView(_headerView);
    // The tiles are walked from a local copy while they are removed; the toggle button belongs to
    // the header, not this container, so it survives.
    const auto tiles = _middleImageView->subviews();
    for (const auto& tile : tiles)
        tile->removeFromSuperview();
    updateToggleButton(false);
    adjustButtonFrame();
}

void HomeViewController::updateToggleButton(bool firstBuild)
{
    // A button is needed only above eight columns; once made, it is hidden rather than removed
    // when the count drops.
    const bool needed = schoolMenuArray.size() > kCollapsedTiles;
    auto* existing = dynamic_cast<ui::Button*>(_headerView->viewWithTag(kToggleButtonTag));
    const auto header = _headerView->frame();
    if (!existing && needed) {
        auto button = ui::make<ui::Button>(ui::Rect { header.width() / 2 - 25, header.height() - 37, 50, 20 });
        button->setTag(kToggleButtonTag);
        button->setBackgroundColor(ui::Color::clear());
        button->setImage(media::Image::named("downButton"));
        button->addTarget(this, &HomeViewController::buttonClicked, ui::ControlEvents::TouchUpInside);
        existing = button.get();
        _headerView->addSubview(std::move(button));
    }
    if (firstBuild || !existing)
        return;
    existing->setHidden(!needed);
    if (!needed)
        return;
    existing->setFrame({ header.width() / 2 - 8, header.height() - 37, 15, 15 });
    existing->setImage(media::Image::named(_hasSpread ? "upButton.png" : "downButton.png"));
}

void HomeViewController::adjustButtonFrame()
{
    const double W = view()->bounds().width();
    const auto geometry = headerGeometry(schoolMenuArray.size(), _hasSpread);
    auto& defaults = foundation::UserDefaults::standard();
    // Lays out min(tilesLaidOut, columns) tiles: 12 columns give 8 buttons collapsed and 12
    // spread. Each tag is the column's index, which btnClick looks up.
    for (size_t i = 0; i < geometry.tilesLaidOut && i < schoolMenuArray.size(); ++i) {
        const auto& column = schoolMenuArray[i];
        auto tile = ui::make<ui::Button>(tileFrame(i, W, geometry.firstRowY));
        tile->setImage(media::Image::named(column->menu_imageName));
        tile->setImage(media::Image::named(column->menu_imageName + "_h"), ui::ControlState::Highlighted);
        tile->setTag(static_cast<int>(i));
        tile->addTarget(this, &HomeViewController::btnClick, ui::ControlEvents::TouchUpInside);
        _middleImageView->addSubview(std::move(tile));
        // The key is rewritten for each tile, so it ends up holding the menu id of the last tile
        // laid out.
        defaults.setObject(column->menu_id, "mid1");
    }
    // Each rebuild of the tiles, including every expand or collapse, also sends the version
    // request.
    getUpdateInfo();
}

void HomeViewController::buttonClicked(ui::Button&)
{
    if (schoolMenuArray.size() <= kCollapsedTiles)
        return;
    _hasSpread = !_hasSpread;
    updateHeaderView();
}
