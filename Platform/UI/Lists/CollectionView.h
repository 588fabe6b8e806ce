#pragma once
// A scrolling set of items in sections, placed by a layout. Only the items in
// view exist as cells; cells that leave the view wait, by reuse identifier,
// to be handed out again by dequeueReusableCellWithReuseIdentifier.
//
// The data is read when first needed (on entering a window, on a query, a
// touch or reloadData), so a screen may name the data source before it
// registers its cells.

#include "Platform/UI/Lists/CollectionViewCell.h"
#include "Platform/UI/Lists/CollectionViewLayout.h"
#include "Platform/UI/Views/IndexPath.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Lists/VisibleCells.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class CollectionView;

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSectionsInCollectionView(CollectionView&) { return 1; }
    virtual int numberOfItemsInSection(CollectionView&, int section) = 0;
    virtual CollectionViewCellPtr cellForItemAtIndexPath(CollectionView&, const IndexPath& indexPath) = 0;
};

class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual void willDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath&) {}
    virtual void didSelectItemAtIndexPath(CollectionView&, const IndexPath&) {}
    virtual void didDeselectItemAtIndexPath(CollectionView&, const IndexPath&) {}
};

enum class CollectionViewScrollPosition { None, Top, CenteredVertically, Bottom, Left, CenteredHorizontally, Right };

class CollectionView : public ScrollView {
public:
    CollectionView(const Rect& frame, CollectionViewLayoutPtr layout);
    ~CollectionView() override;
    std::string className() const override { return "CollectionView"; }

    CollectionViewLayout& collectionViewLayout() const { return *m_layout; }
    CollectionViewLayoutPtr collectionViewLayoutPtr() const { return m_layout; }
    void setCollectionViewLayout(CollectionViewLayoutPtr layout);

    CollectionViewDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(WeakRef<CollectionViewDataSource> dataSource);
    CollectionViewDelegate* delegate() const { return m_collectionDelegate.get(); }
    // Also the scroll view's delegate, so the scroll callbacks reach it.
    void setDelegate(WeakRef<CollectionViewDelegate> delegate);

    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }

    // Builders for dequeue: a cell is made when the pool of the identifier is empty.
    void registerCellBuilder(const std::string& identifier, std::function<CollectionViewCellPtr()> builder);
    // Cells built from the layout of that name (LayoutRegistry); its root must be a CollectionViewCell.
    void registerCellLayout(const std::string& layoutName, const std::string& identifier);
    // A waiting cell (prepared for reuse), a new one from the builder, or nullptr when nothing is registered.
    CollectionViewCellPtr dequeueReusableCellWithReuseIdentifier(const std::string& identifier, const IndexPath& indexPath);

    void reloadData();
    void reloadItemsAtIndexPaths(const std::vector<IndexPath>& paths);

    int numberOfSections();
    int numberOfItemsInSection(int section);
    // The cell shown for the item, or nullptr when the item is out of view.
    CollectionViewCellPtr cellForItemAtIndexPath(const IndexPath& path);
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
    // In content coordinates.
    std::optional<IndexPath> indexPathForItemAtPoint(Point point);
    std::vector<CollectionViewCellPtr> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleItems();
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const IndexPath& path);
    void scrollToItemAtIndexPath(const IndexPath& path, CollectionViewScrollPosition position, bool animated);

    std::vector<IndexPath> indexPathsForSelectedItems() const { return m_selected; }
    void selectItemAtIndexPath(const IndexPath& path, bool animated, CollectionViewScrollPosition position);
    void deselectItemAtIndexPath(const IndexPath& path, bool animated);

    // A tap on a cell (the cell reports it).
    void cellWasTapped(CollectionViewCell& cell);
    // The layout asks to be laid out again (invalidateLayout).
    void layoutChanged();

    void layoutSubviews() override;
    void didMoveToWindow() override;
    // A touch finds the cells even in a tree that is not in a window.
    View* hitTest(Point point) override;

protected:
    void contentOffsetDidChange() override;

private:
    void ensureLoaded();
    void loadCounts();
    void computeLayout();
    void layoutVisible();
    bool isValid(const IndexPath& path) const;
    bool isSelected(const IndexPath& path) const;

    CollectionViewLayoutPtr m_layout;
    WeakRef<CollectionViewDataSource> m_dataSource;
    WeakRef<CollectionViewDelegate> m_collectionDelegate;
    std::vector<int> m_itemCounts;
    VisibleCells<CollectionViewCell> m_cells;
    std::vector<IndexPath> m_selected;
    Size m_laidOutSize;
    bool m_allowsSelection { true };
    bool m_allowsMultipleSelection { false };
    bool m_needsReload { true };
    bool m_laying { false };
};

using CollectionViewPtr = std::shared_ptr<CollectionView>;

} // namespace ui
