/*
 * A scrolling table that lays its rows out in sections from a data source and gives cells only to
 * the rows in view. computeGeometry asks the data source and delegate for counts, titles and
 * heights, stores each section's header, row and footer positions, and sets the content size.
 * layoutVisible reads that stored geometry against the current bounds: it recycles cells that left
 * the view, creates or reconfigures cells for rows in it, and places section headers and footers.
 * Reloads, inserts and deletes rebuild the geometry before laying out again. Selection is a list
 * of index paths, shifted across inserts and deletes and pruned when rows vanish.
 */
#include "Platform/UI/Lists/TableView.h"

#include "Platform/UI/Lists/TapSelection.h"

#include <algorithm>

namespace ui {

TableView::TableView(const Rect& frame, TableViewStyle style) : ScrollView(frame), m_style(style)
{
    // Plain sections get 22-point headers and footers, grouped ones 10; computeGeometry falls back
    // to these when the delegate answers a negative, automatic height.
    m_sectionHeaderHeight = style == TableViewStyle::Plain ? 22 : 10;
    m_sectionFooterHeight = style == TableViewStyle::Plain ? 22 : 10;
    setBackgroundColor(style == TableViewStyle::Plain ? Color::white() : Color::rgb255(239, 239, 244));
    // The table bounces vertically even when its content is shorter than the view.
    setAlwaysBounceVertical(true);
}

void TableView::setDataSource(WeakRef<TableViewDataSource> dataSource)
{
    m_dataSource = dataSource;
    // Reloading here marks the table loaded; until then layoutSubviews and layoutVisible do
    // nothing.
    reloadData();
}

void TableView::setDelegate(WeakRef<TableViewDelegate> delegate)
{
    m_tableDelegate = delegate;
    // The table delegate also serves as the scroll delegate. The table reloads only once it is
    // loaded, so setting the delegate first does not load it by itself.
    ScrollView::setDelegate(WeakRef<ScrollViewDelegate>(delegate));
    if (m_loaded)
        reloadData();
}

void TableView::setTableHeaderView(ViewPtr view)
{
    // The old header leaves the view only when a different view replaces it.
    if (m_headerView && m_headerView != view)
        m_headerView->removeFromSuperview();
    m_headerView = std::move(view);
    if (m_headerView)
        addSubview(m_headerView);
    // The header's height moves every section down, so the geometry is rebuilt before layout.
    computeGeometry();
    layoutVisible();
}

void TableView::setTableFooterView(ViewPtr view)
{
    if (m_footerView && m_footerView != view)
        m_footerView->removeFromSuperview();
    m_footerView = std::move(view);
    if (m_footerView)
        addSubview(m_footerView);
    computeGeometry();
    layoutVisible();
}

void TableView::registerCellBuilder(const std::string& identifier, std::function<TableViewCellPtr()> builder)
{
    m_cells.registerBuilder(identifier, std::move(builder));
}

TableViewCellPtr TableView::dequeueReusableCellWithIdentifier(const std::string& identifier)
{
    return m_cells.dequeue(identifier);
}

int TableView::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    // The count comes from the stored geometry, not the data source, so it reflects the last
    // computeGeometry.
    return static_cast<int>(m_sections[static_cast<size_t>(section)].rowY.size());
}

bool TableView::isValid(const IndexPath& path) const
{
    return path.section >= 0 && path.section < numberOfSections() && path.row >= 0
        && path.row < numberOfRowsInSection(path.section);
}

// Lays everything out on one running y: table header, then each section's header, rows and footer,
// then table footer. Example, plain style with the delegate answering 44 for rows and automatic
// elsewhere: a 50-point header view, one section titled "A" with two rows and no footer title
// gives headerY 50 (height 22), rowY 72 and 116, footerY 160 (height 0), content height 160.
void TableView::computeGeometry()
{
    auto* source = m_dataSource.get();
    auto* delegate = m_tableDelegate.get();
    const double width = bounds().width();
    double y = 0;
    if (m_headerView) {
        Rect f = m_headerView->frame();
        m_headerView->setFrame({ 0, 0, width, f.height() });
        y = f.height();
    }
    m_sections.clear();
    // Negative counts from the data source count as zero.
    const int sections = source ? std::max(0, source->numberOfSectionsInTableView(*this)) : 0;
    for (int s = 0; s < sections; ++s) {
        Section section;
        section.headerTitle = source->titleForHeaderInSection(*this, s);
        section.footerTitle = source->titleForFooterInSection(*this, s);
        const auto standard = [&](const std::string& title, double height) {
            // An automatic height is the standard one, but in plain style only for a section with
            // a title; grouped sections always keep their gap.
            return !title.empty() || m_style == TableViewStyle::Grouped ? height : 0.0;
        };
        double h = delegate ? delegate->heightForHeaderInSection(*this, s) : TableViewDelegate::kAutomatic;
        section.headerHeight = h < 0 ? standard(section.headerTitle, m_sectionHeaderHeight) : h;
        section.headerY = y;
        y += section.headerHeight;
        const int rows = std::max(0, source->numberOfRowsInSection(*this, s));
        section.rowY.reserve(static_cast<size_t>(rows));
        section.rowHeight.reserve(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            double rh = delegate ? delegate->heightForRowAtIndexPath(*this, { s, r }) : TableViewDelegate::kAutomatic;
            // A negative row height falls back to the table's row height.
            if (rh < 0)
                rh = m_rowHeight;
            // Row tops only grow within a section, which the binary search in layoutVisible relies
            // on.
            section.rowY.push_back(y);
            section.rowHeight.push_back(rh);
            y += rh;
        }
        h = delegate ? delegate->heightForFooterInSection(*this, s) : TableViewDelegate::kAutomatic;
        section.footerHeight = h < 0 ? standard(section.footerTitle, m_sectionFooterHeight) : h;
        section.footerY = y;
        y += section.footerHeight;
        m_sections.push_back(std::move(section));
    }
    if (m_footerView) {
        Rect f = m_footerView->frame();
        m_footerView->setFrame({ 0, y, width, f.height() });
        y += f.height();
    }
    // Header and footer views keep their own heights but are stretched to the table's width.
    setContentSize({ width, y });
}

// Visible section headers and footers are dropped so the next layout rebuilds them from fresh
// titles and delegate views.
void TableView::removeSupplementaryViews()
{
    for (auto& [section, view] : m_headers)
        view->removeFromSuperview();
    for (auto& [section, view] : m_footers)
        view->removeFromSuperview();
    m_headers.clear();
    m_footers.clear();
}

void TableView::reloadData()
{
    m_loaded = true;
    // Every cell waits for reuse. Selections are pruned only after the geometry is rebuilt,
    // against the new row counts.
    m_cells.recycleAll();
    removeSupplementaryViews();
    computeGeometry();
    std::erase_if(m_selected, [&](const IndexPath& p) { return !isValid(p); });
    layoutVisible();
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation)
{
    // Only the given rows lose their cells, so layoutVisible asks the data source again for just
    // those; other visible cells are kept and reconfigured.
    for (auto& path : paths)
        m_cells.recycle(path);
    computeGeometry();
    layoutVisible();
}

// The section list and animation are ignored: the whole table reloads.
void TableView::reloadSections(const std::vector<int>&, TableViewRowAnimation)
{
    reloadData();
}

// Shifts are applied one inserted path at a time against the already shifted row: with {0,3}
// selected, inserting {0,1} then {0,5} gives {0,4}, since 5 is not at or before 4.
void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation)
{
    // Selected rows after an inserted one move down with it.
    for (auto& selected : m_selected)
        for (auto& inserted : paths)
            if (inserted.section == selected.section && inserted.row <= selected.row)
                ++selected.row;
    // Every cell is recycled, because visible cells' paths may now name other rows.
    m_cells.recycleAll();
    removeSupplementaryViews();
    computeGeometry();
    layoutVisible();
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation)
{
    // Selections on deleted rows are dropped first; the rest move up once for each deleted row
    // above them in the same section. Example: {0,5} selected, deleting {0,1} and {0,3}, gives
    // {0,3}.
    std::erase_if(m_selected, [&](const IndexPath& p) { return std::find(paths.begin(), paths.end(), p) != paths.end(); });
    for (auto& selected : m_selected)
        for (auto& deleted : paths)
            if (deleted.section == selected.section && deleted.row < selected.row)
                --selected.row;
    m_cells.recycleAll();
    removeSupplementaryViews();
    computeGeometry();
    // Once the geometry is rebuilt, selections beyond the new row counts are dropped.
    std::erase_if(m_selected, [&](const IndexPath& p) { return !isValid(p); });
    layoutVisible();
}

void TableView::endUpdates()
{
    // No animation: the geometry is simply rebuilt and laid out.
    computeGeometry();
    layoutVisible();
}

void TableView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    // Before the first load, neither the data source nor the delegate is asked anything.
    if (!m_loaded)
        return;
    computeGeometry();
    layoutVisible();
}

void TableView::contentOffsetDidChange()
{
    layoutVisible();
}

// Runs on fresh cells and on reused visible cells at every layout pass, so frame, separators and
// selection follow geometry and selection changes.
void TableView::configureCell(TableViewCell& cell, const IndexPath& path)
{
    cell.setFrame(rectForRowAtIndexPath(path));
    cell.setShowsSeparator(m_separatorStyle != TableViewCellSeparatorStyle::None);
    cell.setSeparatorColor(m_separatorColor);
    cell.setSeparatorInset(m_separatorInset);
    cell.setSelected(std::find(m_selected.begin(), m_selected.end(), path) != m_selected.end());
    cell.setNeedsLayout();
}

// The delegate's view wins. Without one, a title gets a box holding a label inset 15 points on
// each side. With neither, the result is null and nothing is shown.
ViewPtr TableView::makeSupplementaryView(int section, bool header)
{
    auto* delegate = m_tableDelegate.get();
    const Section& s = m_sections[static_cast<size_t>(section)];
    ViewPtr view = delegate ? (header ? delegate->viewForHeaderInSection(*this, section)
                                      : delegate->viewForFooterInSection(*this, section))
                            : nullptr;
    const std::string& title = header ? s.headerTitle : s.footerTitle;
    if (!view && !title.empty()) {
        auto box = make<View>();
        box->setBackgroundColor(m_style == TableViewStyle::Plain ? Color::rgb255(247, 247, 247) : Color::clear());
        auto label = make<Label>(Rect { 15, 0, bounds().width() - 30, header ? s.headerHeight : s.footerHeight });
        label->setText(title);
        label->setFont(Font::systemFont(m_style == TableViewStyle::Plain ? 14 : 13));
        label->setTextColor(m_style == TableViewStyle::Plain ? Color::black() : Color::rgb255(109, 109, 114));
        box->addSubview(label);
        view = box;
    }
    if (view)
        view->setFrame(header ? rectForHeaderInSection(section)
                              : Rect { 0, s.footerY, bounds().width(), s.footerHeight });
    return view;
}

void TableView::layoutVisible()
{
    // A layout started while one is running (from the data source or delegate callbacks below)
    // returns at once instead of nesting. keepAlive holds the table in case a callback drops it.
    if (!m_loaded || m_laying)
        return;
    m_laying = true;
    auto keepAlive = weak_from_this().lock();
    auto* source = m_dataSource.get();
    const Rect visible = bounds();
    // A row is in view when it overlaps the bounds at all; one that only touches an edge is not.
    // With bounds 100 to 400, a row at 60 with height 40 is out.
    const auto inView = [&](double y, double h) { return y + h > visible.minY() && y < visible.maxY(); };

    // Rows that left the view wait for reuse; rows that came into it get cells.
    m_cells.recycleUnless([&](const IndexPath& path) {
        // Cells whose paths are no longer valid after a geometry change are recycled along with
        // those off screen.
        const Rect row = rectForRowAtIndexPath(path);
        return isValid(path) && inView(row.y(), row.height());
    });

    for (int s = 0; s < numberOfSections(); ++s) {
        const Section& section = m_sections[static_cast<size_t>(s)];
        const auto& ys = section.rowY;
        // The first row whose bottom is below the top of the view.
        auto first = std::upper_bound(ys.begin(), ys.end(), visible.minY(),
                                      [&](double top, double rowTop) { return top < rowTop; });
        // upper_bound finds the first row starting strictly below the view's top; the row before
        // it may straddle the top. With row tops {0, 44, 88} and top 50, that gives index 2, so
        // the row is 1 (44 to 88). Clamped to 0 when the top is above the first row.
        int row = static_cast<int>(first - ys.begin()) - 1;
        row = std::max(row, 0);
        for (; row < static_cast<int>(ys.size()); ++row) {
            const size_t r = static_cast<size_t>(row);
            // Rows are sorted, so the first one starting at or below the view's bottom ends this
            // section.
            if (ys[r] >= visible.maxY())
                break;
            if (!inView(ys[r], section.rowHeight[r]))
                continue;
            IndexPath path { s, row };
            // A row that already has a cell is only reconfigured, not asked for again.
            if (auto existing = m_cells.find(path)) {
                configureCell(*existing, path);
                continue;
            }
            TableViewCellPtr cell = source ? source->cellForRowAtIndexPath(*this, path) : nullptr;
            if (!cell) // a data source that answers nothing still gets a row
                cell = make<TableViewCell>();
            configureCell(*cell, path);
            m_cells.show(path, cell);
            if (source)
                source->canEditRowAtIndexPath(*this, path);
            if (auto* delegate = m_tableDelegate.get())
                delegate->willDisplayCell(*this, *cell, path);
            // Cells go to index 0, beneath the headers, footers and table header and footer views
            // added with addSubview.
            insertSubview(cell, 0);
        }
        // Section headers and footers above the cells.
        const auto place = [&](std::map<int, ViewPtr>& views, bool header, double y, double h) {
            auto it = views.find(s);
            // A zero-height or off-screen header or footer is removed. One already shown stays as
            // it is, so new titles appear only after its views are rebuilt.
            if (h <= 0 || !inView(y, h)) {
                if (it != views.end()) {
                    it->second->removeFromSuperview();
                    views.erase(it);
                }
                return;
            }
            if (it != views.end())
                return;
            if (auto view = makeSupplementaryView(s, header)) {
                views[s] = view;
                addSubview(view);
            }
        };
        place(m_headers, true, section.headerY, section.headerHeight);
        place(m_footers, false, section.footerY, section.footerHeight);
    }
    // No return comes between setting and clearing the flag, so every pass that starts also clears
    // it.
    m_laying = false;
}

TableViewCellPtr TableView::cellForRowAtIndexPath(const IndexPath& path) const
{
    return m_cells.find(path);
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const
{
    return m_cells.pathOf(cell);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) const
{
    // A linear scan of every row in content coordinates; a point on a header, footer or the
    // table's header gives nullopt.
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section& section = m_sections[static_cast<size_t>(s)];
        for (size_t r = 0; r < section.rowY.size(); ++r)
            if (point.y >= section.rowY[r] && point.y < section.rowY[r] + section.rowHeight[r])
                return IndexPath { s, static_cast<int>(r) };
    }
    return std::nullopt;
}

std::vector<TableViewCellPtr> TableView::visibleCells() const
{
    return m_cells.cells();
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const
{
    return m_cells.paths();
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& path) const
{
    if (!isValid(path))
        return {};
    const Section& s = m_sections[static_cast<size_t>(path.section)];
    const size_t r = static_cast<size_t>(path.row);
    return { 0, s.rowY[r], bounds().width(), s.rowHeight[r] };
}

Rect TableView::rectForHeaderInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return {};
    const Section& s = m_sections[static_cast<size_t>(section)];
    return { 0, s.headerY, bounds().width(), s.headerHeight };
}

void TableView::scrollToRowAtIndexPath(const IndexPath& path, TableViewScrollPosition position, bool animated)
{
    const Rect row = rectForRowAtIndexPath(path);
    // An invalid path gives an empty rect and nothing scrolls.
    if (row.isEmpty() && !isValid(path))
        return;
    double y = contentOffset().y;
    switch (position) {
    case TableViewScrollPosition::Top:
        y = row.y();
        break;
    case TableViewScrollPosition::Middle:
        y = row.midY() - bounds().height() / 2;
        break;
    case TableViewScrollPosition::Bottom:
        y = row.maxY() - bounds().height();
        break;
    case TableViewScrollPosition::None:
        scrollRectToVisible(row, animated);
        return;
    }
    // The offset is clamped so the row does not pull the content past its ends. Example: a
    // 400-point-tall view and a row ending at 300, scrolled to Bottom, gives -100, which is
    // clamped to the minimum offset.
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({ contentOffset().x, y }, animated);
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const
{
    if (m_selected.empty())
        return std::nullopt;
    // The earliest selection still in the list.
    return m_selected.front();
}

void TableView::selectRowAtIndexPath(const IndexPath& path, bool animated, TableViewScrollPosition position)
{
    if (!isValid(path))
        return;
    // With single selection, the old rows' visible cells turn off before the list is cleared.
    if (!m_allowsMultipleSelection) {
        for (auto& old : m_selected)
            if (auto cell = cellForRowAtIndexPath(old))
                cell->setSelected(false, animated);
        m_selected.clear();
    }
    if (std::find(m_selected.begin(), m_selected.end(), path) == m_selected.end())
        m_selected.push_back(path);
    if (auto cell = cellForRowAtIndexPath(path))
        cell->setSelected(true, animated);
    if (position != TableViewScrollPosition::None)
        scrollToRowAtIndexPath(path, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& path, bool animated)
{
    // Only the list and any visible cell change; no delegate is told.
    std::erase(m_selected, path);
    if (auto cell = cellForRowAtIndexPath(path))
        cell->setSelected(false, animated);
}

void TableView::cellWasTapped(TableViewCell& cell)
{
    static constexpr TapSelectionCalls<TableView, TableViewDelegate, TableViewScrollPosition> calls {
        &TableView::selectRowAtIndexPath, &TableView::deselectRowAtIndexPath,
        &TableViewDelegate::didSelectRowAtIndexPath, &TableViewDelegate::didDeselectRowAtIndexPath
    };
    // Taps are ignored when selection is off or the cell is not shown. Otherwise the tapped row
    // goes, with the selection list, to selectOnTap, together with the table's select and deselect
    // methods and the delegate's callbacks.
    const auto path = m_allowsSelection ? indexPathForCell(cell) : std::nullopt;
    if (path)
        selectOnTap(*this, *path, m_selected, calls);
}

} // namespace ui
