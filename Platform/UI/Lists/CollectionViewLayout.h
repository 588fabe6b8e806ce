#pragma once
// Where a collection view's items go. A layout is asked to prepare itself
// whenever the data or the collection view's size changed, then answers the
// content size and the frames of the items in a rectangle.

#include "Platform/UI/Views/Geometry.h"
#include "Platform/UI/Views/IndexPath.h"

#include <memory>
#include <optional>
#include <vector>

namespace ui {

class CollectionView;

struct CollectionViewLayoutAttributes {
    IndexPath indexPath;
    Rect frame;
    bool operator==(const CollectionViewLayoutAttributes&) const = default;
};

class CollectionViewLayout {
public:
    virtual ~CollectionViewLayout() = default;

    // The collection view that shows this layout; nullptr before it is attached.
    CollectionView* collectionView() const { return m_collectionView; }

    virtual void prepareLayout() {}
    virtual Size collectionViewContentSize() const = 0;
    virtual std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const Rect& rect) const = 0;
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const IndexPath& path) const = 0;

    // Asks the collection view to lay its items out again.
    void invalidateLayout();

private:
    friend class CollectionView;
    CollectionView* m_collectionView { nullptr };
};

using CollectionViewLayoutPtr = std::shared_ptr<CollectionViewLayout>;

} // namespace ui
