#pragma once
// The standard layout: items flow in lines across the scrolling direction and
// wrap into a new line when the next one does not fit. Lines with more than
// one item spread their leftover room evenly between the items; a line of one
// item centres it. Sections follow each other, each within its inset.
//
// The collection view's delegate may answer the sizes and spacings per item
// or section (CollectionViewDelegateFlowLayout); what it leaves unanswered
// comes from the layout's own properties.

#include "Platform/UI/Lists/CollectionView.h"
#include "Platform/UI/Lists/CollectionViewLayout.h"

#include <optional>
#include <vector>

namespace ui {

enum class CollectionViewScrollDirection { Vertical, Horizontal };

class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
public:
    virtual std::optional<Size> sizeForItemAtIndexPath(CollectionView&, CollectionViewLayout&, const IndexPath&)
    {
        return std::nullopt;
    }
    virtual std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView&, CollectionViewLayout&, int /*section*/)
    {
        return std::nullopt;
    }
    virtual std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView&, CollectionViewLayout&, int /*section*/)
    {
        return std::nullopt;
    }
    virtual std::optional<double> minimumInteritemSpacingForSectionAtIndex(CollectionView&, CollectionViewLayout&,
                                                                          int /*section*/)
    {
        return std::nullopt;
    }
};

class CollectionViewFlowLayout : public CollectionViewLayout {
public:
    // Each setter that changes a value lays the collection view out again.
    Size itemSize() const { return m_itemSize; }
    void setItemSize(Size size) { change(m_itemSize, size); }
    // Between lines (rows when scrolling vertically, columns when horizontally).
    double minimumLineSpacing() const { return m_minimumLineSpacing; }
    void setMinimumLineSpacing(double spacing) { change(m_minimumLineSpacing, spacing); }
    // Between items of one line.
    double minimumInteritemSpacing() const { return m_minimumInteritemSpacing; }
    void setMinimumInteritemSpacing(double spacing) { change(m_minimumInteritemSpacing, spacing); }
    EdgeInsets sectionInset() const { return m_sectionInset; }
    void setSectionInset(EdgeInsets inset) { change(m_sectionInset, inset); }
    CollectionViewScrollDirection scrollDirection() const { return m_scrollDirection; }
    void setScrollDirection(CollectionViewScrollDirection direction) { change(m_scrollDirection, direction); }

    void prepareLayout() override;
    Size collectionViewContentSize() const override { return m_contentSize; }
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const Rect& rect) const override;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const IndexPath& path) const override;

private:
    template<class T>
    void change(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        invalidateLayout();
    }

    Size m_itemSize { 50, 50 };
    double m_minimumLineSpacing { 10 };
    double m_minimumInteritemSpacing { 10 };
    EdgeInsets m_sectionInset;
    CollectionViewScrollDirection m_scrollDirection { CollectionViewScrollDirection::Vertical };
    struct Section {
        Rect bounds; // the whole section across the content, insets included
        std::vector<Rect> items;
    };
    std::vector<Section> m_sections;
    Size m_contentSize;
};

using CollectionViewFlowLayoutPtr = std::shared_ptr<CollectionViewFlowLayout>;

} // namespace ui
