/*
 * Builds a bar (a title, a status line and two system buttons) above a scrolling grid of custom
 * buttons, one per photo path, each tagged with its index. The constructor lays out before
 * loadPhotos, because decoding sizes come from the cells' bounds. layoutSubviews places kColumns
 * square cells per row with kGap around each and sizes the scroll content to match. Taps reach
 * m_onTap as photo indices, and setChosen marks a cell with its selected state and a border.
 */
#include "Platform/UI/Controls/PhotoGridView.h"

#include "Platform/Media/PhotoLibrary.h"
#include "Platform/Media/ScreenScale.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kGap = 2;
// The cell colour shown until its photo arrives.
constexpr Color kPlaceholderColor = Color::white(0.9);

} // namespace

PhotoGridView::PhotoGridView(const Rect& frame, std::vector<std::filesystem::path> photos)
    : View(frame)
    , m_photos(std::move(photos))
{
    setBackgroundColor(Color::white());
    m_title = make<Label>();
    m_title->setTextAlignment(TextAlignment::Center);
    m_title->setFont(Font::boldSystemFont(17));
    m_status = make<Label>();
    m_status->setTextAlignment(TextAlignment::Center);
    m_status->setFont(Font::systemFont(13));
    m_status->setTextColor(Color::darkGray());
    m_left = Button::buttonWithType(ButtonType::System);
    m_right = Button::buttonWithType(ButtonType::System);
    m_grid = make<ScrollView>();
    for (const auto& bar : std::vector<ViewPtr> { m_title, m_status, m_left, m_right, m_grid })
        addSubview(bar);
    for (size_t i = 0; i < m_photos.size(); ++i) {
        auto cell = Button::buttonWithType(ButtonType::Custom);
        // The tag is the index into m_photos; photoTapped passes it back.
        cell->setTag(static_cast<int>(i));
        cell->setContentMode(ContentMode::ScaleAspectFill);
        cell->setClipsToBounds(true);
        cell->addTarget(this, &PhotoGridView::photoTapped, ControlEvents::TouchUpInside);
        m_grid->addSubview(cell);
        m_cells.push_back(cell);
    }
    // The photos are decoded at their cells' sizes.
    setNeedsLayout();
    // Lays out now, so the cells have their grid sizes when loadPhotos reads them.
    layoutIfNeeded();
    loadPhotos();
}

void PhotoGridView::loadPhotos()
{
    // A library photo may have tens of millions of pixels: each is decoded on
    // the global queue at the pixels its cell shows, and the cell shows the
    // placeholder's colour until then.
    const double scale = media::screenScale();
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const auto& cell = m_cells[i];
        const Size side = cell->bounds().size;
        // Rounds up so a decode is never smaller than the cell: 104.67 points at scale 2 needs 210
        // pixels.
        const media::PixelBox box { static_cast<int>(std::ceil(side.width * scale)), static_cast<int>(std::ceil(side.height * scale)) };
        cell->setBackgroundColor(kPlaceholderColor);
        // The callback holds only a weak pointer, so a cell that has gone before its decode
        // finishes is skipped.
        std::weak_ptr<Button> weakCell = cell;
        media::PhotoLibrary::loadInBackground(m_photos[i], box, weakCell,
                                              [weakCell, name = m_photos[i].filename().string()](const media::ImagePtr& picture) {
                                                  auto cell = weakCell.lock();
                                                  if (!cell)
                                                      return;
                                                  // A photo that does not decode still takes its place, so indices stay those of the folder.
                                                  if (picture) {
                                                      cell->setBackgroundImage(picture);
                                                      cell->setBackgroundColor(Color::clear());
                                                  } else {
                                                      // The file name shows in place of a photo that did
                                                      // not decode.
                                                      cell->setTitle(name);
                                                  }
                                              });
    }
}

void PhotoGridView::layoutSubviews()
{
    const Rect b = bounds();
    m_left->setFrame({ 8, 20, 80, 44 });
    m_right->setFrame({ b.size.width - 88, 20, 80, 44 });
    // The title fills the space between two 88-point margins; below 176 points of width it gets
    // none.
    m_title->setFrame({ 88, 20, std::max(0.0, b.size.width - 176), 44 });
    // With the bar hidden, the status line and grid move up to the top.
    const double barHeight = m_showsBar ? kBarHeight : 0;
    m_status->setFrame({ 0, barHeight, b.size.width, kStatusHeight });
    const double top = barHeight + kStatusHeight;
    m_grid->setFrame({ 0, top, b.size.width, std::max(0.0, b.size.height - top) });
    // There are kColumns + 1 gaps: one before each column and one after the last.
    const double side = (b.size.width - kGap * (kColumns + 1)) / kColumns;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const double column = static_cast<double>(i % kColumns);
        const double row = static_cast<double>(i / kColumns);
        m_cells[i]->setFrame({ kGap + column * (side + kGap), kGap + row * (side + kGap), side, side });
    }
    // Rounds up: 7 photos in 3 columns make 3 rows.
    const double rows = static_cast<double>((m_cells.size() + kColumns - 1) / kColumns);
    m_grid->setContentSize({ b.size.width, kGap + rows * (side + kGap) });
}

void PhotoGridView::setShowsBar(bool shows)
{
    if (m_showsBar == shows)
        return;
    m_showsBar = shows;
    for (const auto& part : std::vector<ViewPtr> { m_title, m_left, m_right })
        part->setHidden(!shows);
    setNeedsLayout();
}

void PhotoGridView::setChosen(size_t index, bool chosen)
{
    // An index out of range is ignored.
    if (index >= m_cells.size())
        return;
    m_cells[index]->setSelected(chosen);
    // Only the width tells chosen from not; the colour is set in both cases.
    m_cells[index]->layer().setBorderWidth(chosen ? 3 : 0);
    m_cells[index]->layer().setBorderColor(Color::rgb255(0, 122, 255));
}

bool PhotoGridView::isChosen(size_t index) const
{
    return index < m_cells.size() && m_cells[index]->isSelected();
}

void PhotoGridView::photoTapped(Control* sender)
{
    if (sender && m_onTap)
        m_onTap(static_cast<size_t>(sender->tag()));
}

} // namespace ui
