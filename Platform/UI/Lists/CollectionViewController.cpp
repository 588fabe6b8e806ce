/*
 * Builds the controller's view on demand: a collection view filling the main screen over the
 * stored layout, with the controller wired in as both data source and delegate.
 */
#include "Platform/UI/Lists/CollectionViewController.h"

#include "Platform/UI/Views/Window.h"

namespace ui {

// A null layout falls back to a new flow layout, so m_layout is never null afterwards.
CollectionViewController::CollectionViewController(CollectionViewLayoutPtr layout)
    : m_layout(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>())
{
}

CollectionViewPtr CollectionViewController::collectionView()
{
    return std::dynamic_pointer_cast<CollectionView>(view());
}

void CollectionViewController::loadView()
{
    auto collection = make<CollectionView>(Screen::main().bounds(), m_layout);
    collection->setDataSource(this);
    collection->setDelegate(this);
    setView(collection);
}

} // namespace ui
