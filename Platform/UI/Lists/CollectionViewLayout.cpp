/*
 * Forwards invalidation to the attached collection view, and does nothing while detached.
 */
#include "Platform/UI/Lists/CollectionViewLayout.h"

#include "Platform/UI/Lists/CollectionView.h"

namespace ui {

void CollectionViewLayout::invalidateLayout()
{
    if (m_collectionView)
        m_collectionView->layoutChanged();
}

} // namespace ui
