#pragma once
// A screen whose view is a collection view on the layout it was made with.
// The screen is the collection view's data source and delegate (also for the
// flow layout's questions and the scroll callbacks); subclasses answer them.

#include "Platform/UI/Lists/CollectionView.h"
#include "Platform/UI/Lists/CollectionViewFlowLayout.h"
#include "Platform/UI/Controllers/ViewController.h"

#include <memory>

namespace ui {

class CollectionViewController : public ViewController,
                                 public CollectionViewDataSource,
                                 public CollectionViewDelegateFlowLayout {
public:
    explicit CollectionViewController(CollectionViewLayoutPtr layout);
    std::string className() const override { return "CollectionViewController"; }

    // The view, loaded on first use.
    CollectionViewPtr collectionView();
    CollectionViewLayout& collectionViewLayout() const { return *m_layout; }

    void loadView() override;

private:
    CollectionViewLayoutPtr m_layout;
};

} // namespace ui
