/*
 * An item cell whose content view fills it, with an optional background view at the back and an
 * optional selected background just under the content, each resized to the bounds in
 * layoutSubviews. The selected background shows only while the cell is selected or highlighted. A
 * touch highlights the cell when the CollectionView above it allows selection, and a touch that
 * ends inside reports a tap to that view, which decides the selection.
 */
#include "Platform/UI/Lists/CollectionViewCell.h"

#include "Platform/UI/Lists/CollectionView.h"

namespace ui {

CollectionViewCell::CollectionViewCell(const Rect& frame) : View(frame)
{
    // The content view starts at the cell's own size at the origin.
    m_contentView = make<View>(Rect { 0, 0, frame.width(), frame.height() });
    addSubview(m_contentView);
}

void CollectionViewCell::setBackgroundView(ViewPtr view)
{
    if (m_backgroundView)
        m_backgroundView->removeFromSuperview();
    m_backgroundView = std::move(view);
    if (m_backgroundView)
        insertSubview(m_backgroundView, 0);
    setNeedsLayout();
}

void CollectionViewCell::setSelectedBackgroundView(ViewPtr view)
{
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->removeFromSuperview();
    m_selectedBackgroundView = std::move(view);
    // Below the content but above a background view inserted at index 0.
    if (m_selectedBackgroundView)
        insertSubviewBelow(m_selectedBackgroundView, m_contentView.get());
    setNeedsLayout();
    // A new view takes the current state at once, rather than showing until the next change.
    updateSelectedBackground();
}

void CollectionViewCell::setSelected(bool selected)
{
    m_selected = selected;
    updateSelectedBackground();
}

void CollectionViewCell::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    updateSelectedBackground();
}

void CollectionViewCell::updateSelectedBackground()
{
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->setHidden(!(m_selected || m_highlighted));
}

void CollectionViewCell::prepareForReuse()
{
    // A reused cell starts unselected and unhighlighted, whatever its last item was.
    setSelected(false);
    setHighlighted(false);
}

void CollectionViewCell::layoutSubviews()
{
    if (!m_contentView)
        return; // still being built
    const Rect fill { 0, 0, bounds().width(), bounds().height() };
    m_contentView->setFrame(fill);
    if (m_backgroundView)
        m_backgroundView->setFrame(fill);
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->setFrame(fill);
}

CollectionView* CollectionViewCell::collectionView() const
{
    // Walks up all superviews, so the cell finds its CollectionView even when placed inside
    // another view.
    for (View* v = superview(); v; v = v->superview())
        if (auto* collection = dynamic_cast<CollectionView*>(v))
            return collection;
    return nullptr;
}

void CollectionViewCell::touchesBegan(const Touch&)
{
    if (auto* collection = collectionView(); collection && collection->allowsSelection())
        setHighlighted(true);
}

void CollectionViewCell::touchesMoved(const Touch&) {}

void CollectionViewCell::touchesEnded(const Touch& touch)
{
    // The highlight clears whether or not the touch counts as a tap.
    setHighlighted(false);
    // A touch that ends outside the cell is not a tap.
    if (!pointInside(locationInView(touch, this)))
        return;
    if (auto* collection = collectionView())
        collection->cellWasTapped(*this);
}

void CollectionViewCell::touchesCancelled(const Touch&)
{
    setHighlighted(false);
}

} // namespace ui
