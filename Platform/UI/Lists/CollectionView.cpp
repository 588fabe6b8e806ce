/*
 * Keeps item counts, selection and the cells in view for a scrolling set of items placed by a
 * CollectionViewLayout. Data loads lazily: m_needsReload starts true, and queries, hitTest and
 * entry into a window call ensureLoaded, which runs reloadData once. reloadData recycles every
 * cell, rereads counts, drops selections that no longer fit, asks the layout to prepare and builds
 * cells for what the bounds show. Scrolling and size changes go through layoutVisible, which
 * recycles cells outside the visible rect and asks the data source for the missing ones. The
 * layout holds a back pointer to this view, kept in step by the constructor, destructor and
 * setCollectionViewLayout.
 */
#include "Platform/UI/Lists/CollectionView.h"

#include "Platform/UI/Lists/CollectionViewFlowLayout.h"
#include "Platform/UI/Lists/TapSelection.h"
#include "Platform/UI/Views/LayoutRegistry.h"

#include <algorithm>
#include <set>

namespace ui {

CollectionView::CollectionView(const Rect& frame, CollectionViewLayoutPtr layout)
    : ScrollView(frame)
    , m_layout(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>())
{
    setBackgroundColor(Color::black());
    // The layout reaches its view through this back pointer.
    m_layout->m_collectionView = this;
}

CollectionView::~CollectionView()
{
    // Cleared only if it still points here, since another view may have taken the layout.
    if (m_layout->m_collectionView == this)
        m_layout->m_collectionView = nullptr;
}

void CollectionView::setCollectionViewLayout(CollectionViewLayoutPtr layout)
{
    // A null or identical layout changes nothing.
    if (!layout || layout == m_layout)
        return;
    if (m_layout->m_collectionView == this)
        m_layout->m_collectionView = nullptr;
    m_layout = std::move(layout);
    m_layout->m_collectionView = this;
    layoutChanged();
}

void CollectionView::setDataSource(WeakRef<CollectionViewDataSource> dataSource)
{
    m_dataSource = dataSource;
    // Outside a window the reload waits until the data is first needed.
    m_needsReload = true;
    if (window())
        reloadData();
}

void CollectionView::setDelegate(WeakRef<CollectionViewDelegate> delegate)
{
    m_collectionDelegate = delegate;
    ScrollView::setDelegate(WeakRef<ScrollViewDelegate>(delegate));
    // The delegate may answer the layout's sizes.
    m_needsReload = true;
    if (window())
        reloadData();
}

void CollectionView::registerCellBuilder(const std::string& identifier, std::function<CollectionViewCellPtr()> builder)
{
    m_cells.registerBuilder(identifier, std::move(builder));
}

void CollectionView::registerCellLayout(const std::string& layoutName, const std::string& identifier)
{
    // The layout name is captured by value and loaded anew for each cell built; a root that is not
    // a CollectionViewCell gives nullptr.
    registerCellBuilder(identifier, [layoutName] {
        return std::dynamic_pointer_cast<CollectionViewCell>(LayoutRegistry::loadLayout(layoutName));
    });
}

CollectionViewCellPtr CollectionView::dequeueReusableCellWithReuseIdentifier(const std::string& identifier, const IndexPath&)
{
    auto cell = m_cells.dequeue(identifier);
    // A built cell learns the identifier it waits under when it leaves the view.
    if (cell && cell->reuseIdentifier().empty())
        cell->setReuseIdentifier(identifier);
    return cell;
}

void CollectionView::ensureLoaded()
{
    if (m_needsReload)
        reloadData();
}

void CollectionView::loadCounts()
{
    m_itemCounts.clear();
    auto* source = m_dataSource.get();
    if (!source)
        return;
    // A negative count from the data source is treated as zero.
    const int sections = std::max(0, source->numberOfSectionsInCollectionView(*this));
    for (int s = 0; s < sections; ++s) {
        // The source is fetched again for each section because the weak reference can lapse during
        // the callbacks; sections after that count zero items.
        source = m_dataSource.get();
        m_itemCounts.push_back(source ? std::max(0, source->numberOfItemsInSection(*this, s)) : 0);
    }
}

void CollectionView::reloadData()
{
    // Holds a strong reference while data source callbacks run, so a callback that drops the view
    // does not destroy it mid-reload.
    auto keepAlive = weak_from_this().lock();
    // Cleared before any callback, so a data source that queries the view during the reload does
    // not trigger reloadData again.
    m_needsReload = false;
    m_cells.recycleAll();
    loadCounts();
    // Selections outside the new counts are dropped: item (0, 5) goes when section 0 shrinks to 3
    // items.
    std::erase_if(m_selected, [&](const IndexPath& p) { return !isValid(p); });
    computeLayout();
    layoutVisible();
}

void CollectionView::reloadItemsAtIndexPaths(const std::vector<IndexPath>& paths)
{
    // A pending full reload covers these items too.
    if (m_needsReload) {
        reloadData();
        return;
    }
    // A recycled path has no cell left, so layoutVisible asks the data source for it again.
    for (auto& path : paths)
        m_cells.recycle(path);
    computeLayout();
    layoutVisible();
}

void CollectionView::layoutChanged()
{
    if (m_needsReload)
        return; // the first load lays everything out
    computeLayout();
    layoutVisible();
}

void CollectionView::computeLayout()
{
    // The size laid out for lets layoutSubviews skip recomputing when only the offset changes.
    m_laidOutSize = bounds().size;
    m_layout->prepareLayout();
    setContentSize(m_layout->collectionViewContentSize());
}

int CollectionView::numberOfSections()
{
    ensureLoaded();
    return static_cast<int>(m_itemCounts.size());
}

int CollectionView::numberOfItemsInSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= static_cast<int>(m_itemCounts.size()))
        return 0;
    return m_itemCounts[static_cast<size_t>(section)];
}

bool CollectionView::isValid(const IndexPath& path) const
{
    return path.section >= 0 && path.section < static_cast<int>(m_itemCounts.size()) && path.item() >= 0
        && path.item() < m_itemCounts[static_cast<size_t>(path.section)];
}

bool CollectionView::isSelected(const IndexPath& path) const
{
    return std::find(m_selected.begin(), m_selected.end(), path) != m_selected.end();
}

void CollectionView::layoutVisible()
{
    // m_laying stops a nested pass when a data source or willDisplayCell callback causes layout or
    // scrolling.
    if (m_needsReload || m_laying)
        return;
    m_laying = true;
    auto keepAlive = weak_from_this().lock();
    const auto shown = m_layout->layoutAttributesForElementsInRect(bounds());
    std::set<IndexPath> wanted;
    for (auto& attributes : shown)
        wanted.insert(attributes.indexPath);

    // Items that left the view wait for reuse; items that came into it get cells.
    m_cells.recycleUnless([&](const IndexPath& path) { return wanted.contains(path); });

    for (auto& attributes : shown) {
        const IndexPath& path = attributes.indexPath;
        // Attributes the layout gives beyond the current counts get no cell.
        if (!isValid(path))
            continue;
        // A cell already shown for the path is only moved.
        if (auto existing = m_cells.find(path)) {
            existing->setFrame(attributes.frame);
            continue;
        }
        auto* source = m_dataSource.get();
        CollectionViewCellPtr cell = source ? source->cellForItemAtIndexPath(*this, path) : nullptr;
        if (!cell) // a data source that answers nothing still gets an item
            cell = make<CollectionViewCell>();
        cell->setFrame(attributes.frame);
        // Selection state comes from m_selected, not from the cell, which may have been used for
        // another item.
        cell->setSelected(isSelected(path));
        m_cells.show(path, cell);
        if (auto* delegate = m_collectionDelegate.get())
            delegate->willDisplayCell(*this, *cell, path);
        // Below whatever else the screen put into the collection view.
        insertSubview(cell, 0);
    }
    m_laying = false;
}

void CollectionView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    // With an unchanged size the cells already match the layout.
    if (m_needsReload || bounds().size == m_laidOutSize)
        return;
    computeLayout();
    layoutVisible();
}

void CollectionView::didMoveToWindow()
{
    ScrollView::didMoveToWindow();
    if (window())
        ensureLoaded();
}

View* CollectionView::hitTest(Point point)
{
    ensureLoaded();
    return ScrollView::hitTest(point);
}

void CollectionView::contentOffsetDidChange()
{
    layoutVisible();
}

CollectionViewCellPtr CollectionView::cellForItemAtIndexPath(const IndexPath& path)
{
    ensureLoaded();
    return m_cells.find(path);
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const
{
    return m_cells.pathOf(cell);
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point)
{
    ensureLoaded();
    // The tiny rect at the point asks the layout only for elements near it, and the frame check
    // keeps just the one containing it.
    for (auto& attributes : m_layout->layoutAttributesForElementsInRect({ point, { 1e-3, 1e-3 } }))
        if (attributes.frame.contains(point))
            return attributes.indexPath;
    return std::nullopt;
}

std::vector<CollectionViewCellPtr> CollectionView::visibleCells()
{
    ensureLoaded();
    return m_cells.cells();
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems()
{
    ensureLoaded();
    return m_cells.paths();
}

std::optional<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForItemAtIndexPath(const IndexPath& path)
{
    ensureLoaded();
    return m_layout->layoutAttributesForItemAtIndexPath(path);
}

void CollectionView::scrollToItemAtIndexPath(const IndexPath& path, CollectionViewScrollPosition position, bool animated)
{
    auto attributes = layoutAttributesForItemAtIndexPath(path);
    if (!attributes)
        return;
    const Rect item = attributes->frame;
    const Rect b = bounds();
    Point offset = contentOffset();
    // Each case sets only one axis; the other keeps the current offset.
    switch (position) {
    case CollectionViewScrollPosition::None:
        scrollRectToVisible(item, animated);
        return;
    case CollectionViewScrollPosition::Top:
        offset.y = item.minY();
        break;
    case CollectionViewScrollPosition::CenteredVertically:
        offset.y = item.midY() - b.height() / 2;
        break;
    case CollectionViewScrollPosition::Bottom:
        offset.y = item.maxY() - b.height();
        break;
    case CollectionViewScrollPosition::Left:
        offset.x = item.minX();
        break;
    case CollectionViewScrollPosition::CenteredHorizontally:
        offset.x = item.midX() - b.width() / 2;
        break;
    case CollectionViewScrollPosition::Right:
        offset.x = item.maxX() - b.width();
        break;
    }
    const Point min = minimumContentOffset(), max = maximumContentOffset();
    // The target is clamped to the scrollable range: centring an item whose midY is 100 in bounds
    // 400 high asks for y = -100, which rises to the minimum offset.
    setContentOffset({ std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y) }, animated);
}

void CollectionView::selectItemAtIndexPath(const IndexPath& path, bool animated, CollectionViewScrollPosition position)
{
    ensureLoaded();
    if (!isValid(path))
        return;
    // In single selection, every earlier selection is cleared, and its visible cell is turned off.
    if (!m_allowsMultipleSelection) {
        for (auto& old : m_selected)
            if (auto cell = m_cells.find(old))
                cell->setSelected(false);
        m_selected.clear();
    }
    // A path already selected is not added twice.
    if (!isSelected(path))
        m_selected.push_back(path);
    if (auto cell = m_cells.find(path))
        cell->setSelected(true);
    if (position != CollectionViewScrollPosition::None)
        scrollToItemAtIndexPath(path, position, animated);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& path, bool)
{
    // Removes every equal entry; if the path was not selected only its visible cell is touched.
    std::erase(m_selected, path);
    if (auto cell = m_cells.find(path))
        cell->setSelected(false);
}

void CollectionView::cellWasTapped(CollectionViewCell& cell)
{
    static constexpr TapSelectionCalls<CollectionView, CollectionViewDelegate, CollectionViewScrollPosition> calls {
        &CollectionView::selectItemAtIndexPath, &CollectionView::deselectItemAtIndexPath,
        &CollectionViewDelegate::didSelectItemAtIndexPath, &CollectionViewDelegate::didDeselectItemAtIndexPath
    };
    // Taps count only when selection is allowed and the cell maps to a path among the cells in
    // view.
    const auto path = m_allowsSelection ? indexPathForCell(cell) : std::nullopt;
    // selectOnTap receives the path, the selection list and the table of select, deselect and
    // delegate calls.
    if (path)
        selectOnTap(*this, *path, m_selected, calls);
}

} // namespace ui
