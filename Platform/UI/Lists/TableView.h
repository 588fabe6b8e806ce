/*
 * Declares a table view built on ScrollView that asks a data source for section and row counts,
 * titles and cells, and a delegate for heights, supplementary views, display and selection events.
 * Laid-out positions are kept per section in Section records, shown cells and the reuse pool live
 * together in a VisibleCells, and header and footer views are held in maps keyed by section.
 * Setters that change appearance go through changeLayoutProperty, so layout is marked only on a
 * real change, while selection flags are plain stores. Taps arrive from the cells themselves
 * through cellWasTapped.
 */
#pragma once
// A scrolling list of sections and rows. Only the rows in view exist as
// cells; cells that leave the view wait, by reuse identifier, to be handed
// out again by dequeueReusableCellWithIdentifier.

#include "Platform/UI/Views/IndexPath.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Lists/TableViewCell.h"
#include "Platform/UI/Lists/VisibleCells.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // Defaults to one section, so a source with a flat list only has to give the row count and the
    // cells.
    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    virtual int numberOfRowsInSection(TableView&, int section) = 0;
    virtual TableViewCellPtr cellForRowAtIndexPath(TableView&, const IndexPath& indexPath) = 0;
    virtual std::string titleForHeaderInSection(TableView&, int) { return {}; }
    virtual std::string titleForFooterInSection(TableView&, int) { return {}; }
    // Asked for each row as it comes into view. This table offers no delete
    // or move controls of its own; the answer is the source's to act on.
    virtual bool canEditRowAtIndexPath(TableView&, const IndexPath&) { return false; }
};

// Heights answered as kAutomatic (the default bodies) take the table's own values.
class TableViewDelegate : public ScrollViewDelegate {
public:
    static constexpr double kAutomatic = -1;
    // A delegate that overrides one of these can still return kAutomatic for chosen rows or
    // sections to fall back to the table's value.
    virtual double heightForRowAtIndexPath(TableView&, const IndexPath&) { return kAutomatic; }
    virtual double heightForHeaderInSection(TableView&, int) { return kAutomatic; }
    virtual double heightForFooterInSection(TableView&, int) { return kAutomatic; }
    virtual ViewPtr viewForHeaderInSection(TableView&, int) { return nullptr; }
    virtual ViewPtr viewForFooterInSection(TableView&, int) { return nullptr; }
    virtual void willDisplayCell(TableView&, TableViewCell&, const IndexPath&) {}
    virtual void didSelectRowAtIndexPath(TableView&, const IndexPath&) {}
    virtual void didDeselectRowAtIndexPath(TableView&, const IndexPath&) {}
};

enum class TableViewStyle { Plain, Grouped };
enum class TableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };

class TableView : public ScrollView {
public:
    explicit TableView(const Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);
    std::string className() const override { return "TableView"; }

    TableViewStyle style() const { return m_style; }
    TableViewDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(WeakRef<TableViewDataSource> dataSource);
    TableViewDelegate* delegate() const { return m_tableDelegate.get(); }
    void setDelegate(WeakRef<TableViewDelegate> delegate);

    // Heights and separators mark the table for layout, which places the rows
    // and sets up the shown cells again.
    double rowHeight() const { return m_rowHeight; }
    // Each of these setters goes through changeLayoutProperty, so setting the value already held
    // marks nothing.
    void setRowHeight(double height) { changeLayoutProperty(m_rowHeight, height); }
    double sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(double height) { changeLayoutProperty(m_sectionHeaderHeight, height); }
    double sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(double height) { changeLayoutProperty(m_sectionFooterHeight, height); }
    TableViewCellSeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style) { changeLayoutProperty(m_separatorStyle, style); }
    Color separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(Color color) { changeLayoutProperty(m_separatorColor, color); }
    EdgeInsets separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(EdgeInsets inset) { changeLayoutProperty(m_separatorInset, inset); }
    bool allowsSelection() const { return m_allowsSelection; }
    // Selection flags are stored without marking layout, and turning multiple selection off does
    // not trim the rows already in m_selected here.
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }

    ViewPtr tableHeaderView() const { return m_headerView; }
    void setTableHeaderView(ViewPtr view);
    ViewPtr tableFooterView() const { return m_footerView; }
    void setTableFooterView(ViewPtr view);

    // Builders for dequeue: a cell is made when the pool of the identifier is empty.
    void registerCellBuilder(const std::string& identifier, std::function<TableViewCellPtr()> builder);
    // A waiting cell (prepared for reuse), a new one from the builder, or nullptr.
    TableViewCellPtr dequeueReusableCellWithIdentifier(const std::string& identifier);

    void reloadData();
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    // Has an empty body: only endUpdates acts, so a beginUpdates call changes no state.
    void beginUpdates() {}
    void endUpdates();

    // Counts the stored Section records rather than asking the data source, so it reflects
    // whatever m_sections holds at that moment.
    int numberOfSections() const { return static_cast<int>(m_sections.size()); }
    int numberOfRowsInSection(int section) const;
    // The cell shown for the row, or nullptr when the row is out of view.
    TableViewCellPtr cellForRowAtIndexPath(const IndexPath& path) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    std::optional<IndexPath> indexPathForRowAtPoint(Point point) const;
    std::vector<TableViewCellPtr> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    Rect rectForRowAtIndexPath(const IndexPath& path) const;
    Rect rectForHeaderInSection(int section) const;
    void scrollToRowAtIndexPath(const IndexPath& path, TableViewScrollPosition position, bool animated);

    std::optional<IndexPath> indexPathForSelectedRow() const;
    // Returns a copy of m_selected; later selection changes do not alter the returned vector.
    std::vector<IndexPath> indexPathsForSelectedRows() const { return m_selected; }
    void selectRowAtIndexPath(const IndexPath& path, bool animated, TableViewScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath& path, bool animated);

    // A tap on a cell (the cell reports it).
    void cellWasTapped(TableViewCell& cell);

    void layoutSubviews() override;

protected:
    void contentOffsetDidChange() override;

private:
    // Laid-out extents of one section's header, rows and footer, with its header and footer
    // titles.
    struct Section {
        double headerY { 0 };
        double headerHeight { 0 };
        std::vector<double> rowY;
        std::vector<double> rowHeight;
        double footerY { 0 };
        double footerHeight { 0 };
        std::string headerTitle;
        std::string footerTitle;
    };
    void computeGeometry();
    void layoutVisible();
    void removeSupplementaryViews();
    void configureCell(TableViewCell& cell, const IndexPath& path);
    ViewPtr makeSupplementaryView(int section, bool header);
    bool isValid(const IndexPath& path) const;
    template<class T>
    void changeLayoutProperty(T& field, const T& value)
    {
        // Marks layout only when changeProperty reports a change; for example setRowHeight(44) on
        // a table already at 44 schedules no layout pass.
        if (changeProperty(field, value))
            setNeedsLayout();
    }

    TableViewStyle m_style;
    // Matches the 44-point height of a freshly built TableViewCell.
    double m_rowHeight { 44 };
    double m_sectionHeaderHeight;
    double m_sectionFooterHeight;
    TableViewCellSeparatorStyle m_separatorStyle { TableViewCellSeparatorStyle::SingleLine };
    // This colour and the inset below equal TableViewCell's own separator defaults.
    Color m_separatorColor { Color::rgb255(200, 199, 204) };
    EdgeInsets m_separatorInset { 0, 15, 0, 0 };
    bool m_allowsSelection { true };
    bool m_allowsMultipleSelection { false };
    WeakRef<TableViewDataSource> m_dataSource;
    WeakRef<TableViewDelegate> m_tableDelegate;
    ViewPtr m_headerView;
    ViewPtr m_footerView;
    std::vector<Section> m_sections;
    // Keyed by section index, one map for headers and one for footers.
    std::map<int, ViewPtr> m_headers;
    std::map<int, ViewPtr> m_footers;
    // Shown cells by index path, plus the pool that dequeueReusableCellWithIdentifier draws from.
    VisibleCells<TableViewCell> m_cells;
    std::vector<IndexPath> m_selected;
    bool m_loaded { false };
    bool m_laying { false };
};

using TableViewPtr = std::shared_ptr<TableView>;

} // namespace ui
