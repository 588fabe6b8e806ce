/*
 * Asks the attached collection view, if there is one, to lay out again.
 */
#include "Platform/UI/CollectionViewLayout.h"

#include "Platform/UI/CollectionView.h"

namespace ui {

void CollectionViewLayout::invalidateLayout()
{
    if (m_collectionView)
        m_collectionView->layoutChanged();
}

} // namespace ui
