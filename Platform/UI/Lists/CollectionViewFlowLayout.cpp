/*
 * Computes the flow layout once per prepareLayout and answers both queries from the cached result.
 * prepareLayout walks every section, packs items into lines across the scroll direction, places
 * each line, and stores per-section bounds, item frames and the total content size. The two query
 * methods only read those caches, so they reflect the last prepareLayout. Work is done in
 * along/across terms through Slot and turned into rects at the end, so one code path serves both
 * scroll directions.
 */
#include "Platform/UI/Lists/CollectionViewFlowLayout.h"

#include <algorithm>

namespace ui {

namespace {

// Rounding of sums must not push an item that fits exactly into the next line.
constexpr double kFitTolerance = 1e-6;

// An item's place along the scrolling direction and across it.
struct Slot {
    double along { 0 };
    double across { 0 };
    double alongLength { 0 };
    double acrossLength { 0 };
};

} // namespace

void CollectionViewFlowLayout::prepareLayout()
{
    // The caches are emptied first, so a layout with no collection view reports no items and a
    // zero content size.
    m_sections.clear();
    m_contentSize = {};
    CollectionView* view = collectionView();
    if (!view)
        return;
    // Without a flow delegate, or where it returns nullopt, each section uses the layout's own
    // properties.
    auto* flowDelegate = dynamic_cast<CollectionViewDelegateFlowLayout*>(view->delegate());
    const bool vertical = m_scrollDirection == CollectionViewScrollDirection::Vertical;
    const Rect b = view->bounds();
    const EdgeInsets content = view->contentInset();
    // The view's extent across the scroll direction minus its content insets, floored at zero when
    // the insets exceed the bounds.
    const double across = std::max(0.0, vertical ? b.width() - content.left - content.right
                                                 : b.height() - content.top - content.bottom);
    const auto toRect = [vertical](const Slot& s) {
        return vertical ? Rect { s.across, s.along, s.acrossLength, s.alongLength }
                        : Rect { s.along, s.across, s.alongLength, s.acrossLength };
    };

    double along = 0;
    const int sections = view->numberOfSections();
    for (int s = 0; s < sections; ++s) {
        const EdgeInsets inset = (flowDelegate ? flowDelegate->insetForSectionAtIndex(*view, *this, s) : std::nullopt)
                                     .value_or(m_sectionInset);
        const double lineSpacing = (flowDelegate ? flowDelegate->minimumLineSpacingForSectionAtIndex(*view, *this, s)
                                                 : std::nullopt)
                                       .value_or(m_minimumLineSpacing);
        const double itemSpacing = (flowDelegate ? flowDelegate->minimumInteritemSpacingForSectionAtIndex(*view, *this, s)
                                                 : std::nullopt)
                                       .value_or(m_minimumInteritemSpacing);
        const double leadAlong = vertical ? inset.top : inset.left;
        const double trailAlong = vertical ? inset.bottom : inset.right;
        const double leadAcross = vertical ? inset.left : inset.top;
        const double trailAcross = vertical ? inset.right : inset.bottom;
        // Room for items in one line of this section; it can go negative when the section insets
        // are wider than the view, and then every item gets a line of its own.
        const double room = across - leadAcross - trailAcross;

        Section section;
        const double sectionStart = along;
        double lineStart = along + leadAlong;
        std::vector<Slot> line;
        double used = 0;
        bool firstLine = true;
        // Places the pending line: its thickness is its thickest item, each item is centred along
        // within it, and leftover room across is shared out as gaps.
        const auto flush = [&] {
            if (line.empty())
                return;
            // Line spacing goes only between lines, never before a section's first line.
            if (!firstLine)
                lineStart += lineSpacing;
            firstLine = false;
            double thickness = 0, lengths = 0;
            for (auto& slot : line) {
                thickness = std::max(thickness, slot.alongLength);
                lengths += slot.acrossLength;
            }
            const size_t count = line.size();
            double position = leadAcross;
            double gap = itemSpacing;
            // A lone item is centred: with room 300 and an item 80 wide it starts at leadAcross +
            // 110.
            if (count == 1)
                position += (room - lengths) / 2;
            else
                gap = std::max(itemSpacing, (room - lengths) / static_cast<double>(count - 1));
            for (auto& slot : line) {
                slot.along = lineStart + (thickness - slot.alongLength) / 2;
                slot.across = position;
                position += slot.acrossLength + gap;
                section.items.push_back(toRect(slot));
            }
            // The next line starts where this one ends; flush leaves line and used empty for the
            // next call.
            lineStart += thickness;
            line.clear();
            used = 0;
        };

        const int items = view->numberOfItemsInSection(s);
        section.items.reserve(static_cast<size_t>(std::max(0, items)));
        for (int i = 0; i < items; ++i) {
            const Size size = (flowDelegate ? flowDelegate->sizeForItemAtIndexPath(*view, *this, IndexPath::forItem(i, s))
                                            : std::nullopt)
                                  .value_or(m_itemSize);
            Slot slot;
            // Negative sizes are floored at zero.
            slot.alongLength = std::max(0.0, vertical ? size.height : size.width);
            slot.acrossLength = std::max(0.0, vertical ? size.width : size.height);
            const double needed = line.empty() ? slot.acrossLength : used + itemSpacing + slot.acrossLength;
            // An item wraps only when the line already holds one, so an item wider than the room
            // still gets a line to itself.
            if (!line.empty() && needed > room + kFitTolerance)
                flush();
            used = line.empty() ? slot.acrossLength : used + itemSpacing + slot.acrossLength;
            line.push_back(slot);
        }
        // The last, partly filled line is placed here.
        flush();
        // An empty section still takes up its leading and trailing insets.
        along = (items > 0 ? lineStart : sectionStart + leadAlong) + trailAlong;
        // Section bounds span the whole extent across, insets included, so the rect query can skip
        // whole sections.
        section.bounds = vertical ? Rect { 0, sectionStart, across, along - sectionStart }
                                  : Rect { sectionStart, 0, along - sectionStart, across };
        m_sections.push_back(std::move(section));
    }
    m_contentSize = vertical ? Size { across, along } : Size { along, across };
}

std::vector<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForElementsInRect(const Rect& rect) const
{
    std::vector<CollectionViewLayoutAttributes> found;
    for (size_t s = 0; s < m_sections.size(); ++s) {
        const Section& section = m_sections[s];
        // A section outside rect is skipped without testing its items; results come in section,
        // then item, order.
        if (!section.bounds.intersects(rect))
            continue;
        for (size_t i = 0; i < section.items.size(); ++i)
            if (section.items[i].intersects(rect))
                found.push_back({ IndexPath::forItem(static_cast<int>(i), static_cast<int>(s)), section.items[i] });
    }
    return found;
}

std::optional<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(const IndexPath& path) const
{
    // An out-of-range section or item gives nullopt rather than indexing past the caches.
    if (path.section < 0 || path.section >= static_cast<int>(m_sections.size()))
        return std::nullopt;
    const auto& items = m_sections[static_cast<size_t>(path.section)].items;
    if (path.item() < 0 || path.item() >= static_cast<int>(items.size()))
        return std::nullopt;
    return CollectionViewLayoutAttributes { path, items[static_cast<size_t>(path.item())] };
}

} // namespace ui
