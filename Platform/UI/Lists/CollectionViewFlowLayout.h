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
    Size itemSize { 50, 50 };
    // Between lines (rows when scrolling vertically, columns when horizontally).
    double minimumLineSpacing { 10 };
    // Between items of one line.
    double minimumInteritemSpacing { 10 };
    EdgeInsets sectionInset;
    CollectionViewScrollDirection scrollDirection { CollectionViewScrollDirection::Vertical };

    void prepareLayout() override;
    Size collectionViewContentSize() const override { return m_contentSize; }
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const Rect& rect) const override;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const IndexPath& path) const override;

private:
    struct Section {
        Rect bounds; // the whole section across the content, insets included
        std::vector<Rect> items;
    };
    std::vector<Section> m_sections;
    Size m_contentSize;
};

using CollectionViewFlowLayoutPtr = std::shared_ptr<CollectionViewFlowLayout>;

} // namespace ui
