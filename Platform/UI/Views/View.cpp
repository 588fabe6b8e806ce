/*
 * Implements the view tree, its geometry, dirty flags, hit testing and first responder. Geometry
 * is held as bounds, center and a scale transform, and frame is derived from them. setNeedsLayout
 * and setNeedsDisplay raise a flag on the view and a descendant flag on its ancestors, so
 * layoutIfNeeded and didDisplaySubtree descend only into marked branches. Children are owned
 * through shared_ptrs while each child keeps a raw pointer to its superview; attach handles
 * reparenting, reordering and window-change notices. One weak global names the first responder,
 * and touch callbacks pass up the superview chain by default.
 */
#include "Platform/UI/Views/View.h"

#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Controllers/ViewController.h"

#include <algorithm>

namespace ui {

namespace {
// Weak, so a first responder that is destroyed stops being one without resigning.
std::weak_ptr<View> g_firstResponder;
// Totals since start: passes counts outermost layoutIfNeeded calls that laid something out, views
// counts every view laid out.
View::LayoutCounts g_layoutCounts;
// Above 0 while a layoutSubviews runs: a layoutIfNeeded inside it belongs to the outer pass.
int g_layoutDepth = 0;
// A layout that marks views it has already passed is run again, this many times at most.
constexpr int kLayoutRounds = 8;
}

View::View()
{
    // The layer repaints this view through this pointer; the view owns its layer, so the pointer
    // lives exactly as long.
    m_layer.m_view = this;
}

View::View(const Rect& frame) : View()
{
    setFrame(frame);
}

View::~View()
{
    // Children may outlive the view; their superview pointers are cleared so they never point at
    // it.
    for (auto& child : m_subviews)
        child->m_superview = nullptr;
    for (auto& recognizer : m_gestureRecognizers)
        recognizer->setView(nullptr);
}

Rect View::frame() const
{
    // Example: bounds 100 by 50, scale 2 by 2, center (200,100) gives frame (100, 75, 200, 100).
    const double w = m_bounds.size.width * m_transform.sx;
    const double h = m_bounds.size.height * m_transform.sy;
    return { m_center.x - w / 2, m_center.y - h / 2, w, h };
}

void View::setFrame(const Rect& frame)
{
    // A zero scale is treated as 1 so the divisions below stay finite.
    const double sx = m_transform.sx == 0 ? 1 : m_transform.sx;
    const double sy = m_transform.sy == 0 ? 1 : m_transform.sy;
    const Size oldSize = m_bounds.size;
    const Point oldCenter = m_center;
    // The frame's size is divided by the scale: a 200-wide frame at scale 2 gives 100-wide bounds.
    m_bounds.size = { frame.size.width / sx, frame.size.height / sy };
    m_center = frame.center();
    // Only a size change asks for layout; a pure move only repaints.
    if (!(oldSize == m_bounds.size))
        setNeedsLayout();
    if (!(oldSize == m_bounds.size) || !(oldCenter == m_center))
        setNeedsDisplay();
}

void View::setBounds(const Rect& bounds)
{
    if (bounds == m_bounds)
        return;
    const Size oldSize = m_bounds.size;
    m_bounds = bounds;
    if (!(oldSize == m_bounds.size))
        setNeedsLayout();
    setNeedsDisplay();
}

void View::setCenter(Point center)
{
    if (center == m_center)
        return;
    m_center = center;
    setNeedsDisplay();
}

void View::setTransform(Transform transform)
{
    if (transform == m_transform)
        return;
    m_transform = transform;
    setNeedsDisplay();
}

void View::setNeedsLayout()
{
    // A view laying itself out sees its own changes; marking it again would lay it out twice.
    if (m_inLayout)
        return;
    m_needsLayout = true;
    markAncestorsForLayout();
}

void View::markAncestorsForLayout()
{
    // Marking stops at the first ancestor already marked, which keeps repeated marks cheap.
    for (View* v = m_superview; v && !v->m_descendantNeedsLayout; v = v->m_superview)
        v->m_descendantNeedsLayout = true;
}

int View::layoutIfNeeded()
{
    // Holds the view while its layout runs, since a layout may drop its last owner; a view not
    // owned by a shared_ptr gets nothing here.
    auto keepAlive = weak_from_this().lock();
    int laidOut = 0;
    // A round runs again while marks remain, at most kLayoutRounds times; marks left after the
    // last round stay set.
    for (int round = 0; round < kLayoutRounds && subtreeNeedsLayout(); ++round)
        layoutSubtree(laidOut);
    if (laidOut > 0) {
        // A layoutIfNeeded nested inside a layoutSubviews adds to views but not to passes.
        if (g_layoutDepth == 0)
            ++g_layoutCounts.passes;
        g_layoutCounts.views += laidOut;
    }
    return laidOut;
}

void View::layoutSubtree(int& laidOut)
{
    // Parents first: their layout sets the children's frames, which marks the children.
    if (m_needsLayout) {
        // Cleared before layoutSubviews runs, which itself runs with m_inLayout set so the view's
        // own changes do not mark it again.
        m_needsLayout = false;
        m_inLayout = true;
        ++g_layoutDepth;
        layoutSubviews();
        --g_layoutDepth;
        m_inLayout = false;
        ++laidOut;
    }
    if (!m_descendantNeedsLayout)
        return;
    // Cleared before the children are visited, so a child marked during this walk marks its
    // ancestors again and gets another round.
    m_descendantNeedsLayout = false;
    auto children = m_subviews; // a layout may add or remove views
    for (auto& child : children)
        if (child->m_superview == this && child->subtreeNeedsLayout())
            child->layoutSubtree(laidOut);
}

View::LayoutCounts View::layoutCounts()
{
    return g_layoutCounts;
}

void View::setNeedsDisplay()
{
    m_needsDisplay = true;
    markAncestorsForDisplay();
}

void View::markAncestorsForDisplay()
{
    for (View* v = m_superview; v && !v->m_descendantNeedsDisplay; v = v->m_superview)
        v->m_descendantNeedsDisplay = true;
}

void View::didDisplaySubtree()
{
    // Clears the display flags after a paint, going down only into marked branches.
    m_needsDisplay = false;
    if (!m_descendantNeedsDisplay)
        return;
    m_descendantNeedsDisplay = false;
    for (auto& child : m_subviews)
        if (child->subtreeNeedsDisplay())
            child->didDisplaySubtree();
}

void View::setBackgroundColor(Color color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    setNeedsDisplay();
}

void View::setBackgroundPattern(media::ImagePtr pattern)
{
    if (pattern == m_backgroundPattern)
        return;
    m_backgroundPattern = std::move(pattern);
    setNeedsDisplay();
}

void View::setAlpha(double alpha)
{
    if (alpha == m_alpha)
        return;
    m_alpha = alpha;
    setNeedsDisplay();
}

void View::setHidden(bool hidden)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    setNeedsDisplay();
}

void View::setClipsToBounds(bool clips)
{
    if (clips == m_clipsToBounds)
        return;
    m_clipsToBounds = clips;
    setNeedsDisplay();
}

void View::setOpaque(bool opaque)
{
    // Unlike the other setters it does not repaint.
    m_opaque = opaque;
}

void View::setContentMode(ContentMode mode)
{
    if (mode == m_contentMode)
        return;
    m_contentMode = mode;
    setNeedsDisplay();
}

void View::setTintColor(Color color)
{
    if (color == m_tintColor)
        return;
    m_tintColor = color;
    setNeedsDisplay();
}

void View::sizeToFit()
{
    // Asks for the fitting size with a zero size and keeps the frame's origin.
    const Size fit = sizeThatFits({ 0, 0 });
    Rect f = frame();
    f.size = fit;
    setFrame(f);
}

std::shared_ptr<View> View::superviewPtr() const
{
    // The superview must be owned by a shared_ptr, as shared_from_this requires.
    return m_superview ? m_superview->shared_from_this() : nullptr;
}

void View::attach(std::shared_ptr<View> view, size_t index)
{
    // A null view, or the view itself, is ignored.
    if (!view || view.get() == this)
        return;
    // Read before detaching, to compare with the window after insertion.
    Window* oldWindow = view->window();
    if (view->m_superview) {
        auto& siblings = view->m_superview->m_subviews;
        auto it = std::find(siblings.begin(), siblings.end(), view);
        if (it != siblings.end()) {
            const size_t at = static_cast<size_t>(it - siblings.begin());
            siblings.erase(it);
            // Moving within one parent: removing the view shifts later indices down. Example: in
            // [A,B,C,D], B to index 3 erases B, index becomes 2, result [A,C,B,D].
            if (view->m_superview == this && at < index)
                --index;
        }
    }
    // An index past the end appends.
    index = std::min(index, m_subviews.size());
    m_subviews.insert(m_subviews.begin() + static_cast<long>(index), view);
    view->m_superview = this;
    // What was marked while the view stood alone is laid out and shown with its new tree.
    if (view->subtreeNeedsLayout())
        view->markAncestorsForLayout();
    view->setNeedsDisplay();
    // Read after insertion: the window of this view's root is the one the moved view now belongs
    // to.
    Window* newWindow = window();
    view->didMoveToSuperview();
    didAddSubview(view.get());
    // Window notices go out only when the window really changed, so a move within one window sends
    // none.
    if (oldWindow != newWindow)
        view->notifyWindowChange(oldWindow, newWindow);
}

void View::notifyWindowChange(Window* oldWindow, Window* newWindow)
{
    (void)oldWindow;
    willMoveToWindow(newWindow);
    if (!newWindow && isFirstResponder())
        resign(true); // a field that leaves the screen ends its editing and takes the keyboard down
    // Children first learn the change, then this view finishes it.
    auto children = m_subviews;
    for (auto& child : children)
        child->notifyWindowChange(oldWindow, newWindow);
    didMoveToWindow();
    // The owner is a plain pointer, reached only while its liveness token is alive.
    if (m_owner && !m_ownerLife.expired())
        m_owner->rootViewDidMoveToWindow(newWindow != nullptr);
}

void View::addSubview(std::shared_ptr<View> view)
{
    attach(std::move(view), m_subviews.size());
}

void View::insertSubview(std::shared_ptr<View> view, size_t index)
{
    attach(std::move(view), index);
}

void View::insertSubviewBelow(std::shared_ptr<View> view, const View* sibling)
{
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(), [&](auto& v) { return v.get() == sibling; });
    // An unknown sibling means the view is appended at the front-most place.
    attach(std::move(view), it == m_subviews.end() ? m_subviews.size() : static_cast<size_t>(it - m_subviews.begin()));
}

void View::insertSubviewAbove(std::shared_ptr<View> view, const View* sibling)
{
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(), [&](auto& v) { return v.get() == sibling; });
    // An unknown sibling appends too; otherwise the index is one past the sibling's.
    attach(std::move(view), it == m_subviews.end() ? m_subviews.size() : static_cast<size_t>(it - m_subviews.begin()) + 1);
}

void View::removeFromSuperview()
{
    if (!m_superview)
        return;
    Window* oldWindow = window();
    auto self = shared_from_this(); // stay alive through the notifications
    auto& siblings = m_superview->m_subviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    // The parent repaints where the view used to be drawn.
    m_superview->setNeedsDisplay();
    m_superview = nullptr;
    didMoveToSuperview();
    // Only a view that was in a window hears that it left it.
    if (oldWindow)
        notifyWindowChange(oldWindow, nullptr);
}

void View::bringSubviewToFront(const View* view)
{
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(), [&](auto& v) { return v.get() == view; });
    if (it == m_subviews.end())
        return;
    // Held so that erasing the entry cannot destroy the view before it is put back.
    auto keep = *it;
    m_subviews.erase(it);
    m_subviews.push_back(keep);
    setNeedsDisplay();
}

void View::sendSubviewToBack(const View* view)
{
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(), [&](auto& v) { return v.get() == view; });
    if (it == m_subviews.end())
        return;
    auto keep = *it;
    m_subviews.erase(it);
    m_subviews.insert(m_subviews.begin(), keep);
    setNeedsDisplay();
}

bool View::isDescendantOf(const View* ancestor) const
{
    // A view counts as a descendant of itself.
    for (const View* v = this; v; v = v->m_superview)
        if (v == ancestor)
            return true;
    return false;
}

Window* View::window() const
{
    View* v = const_cast<View*>(this);
    while (v->m_superview)
        v = v->m_superview;
    // nullptr when the tree's root is not a window.
    return v->asWindow();
}

View* View::viewWithTag(int wanted)
{
    // Depth-first, this view first, then the children in order; the first match wins.
    if (m_tag == wanted)
        return this;
    for (auto& child : m_subviews)
        if (View* found = child->viewWithTag(wanted))
            return found;
    return nullptr;
}

bool View::pointInside(Point point) const
{
    return m_bounds.contains(point);
}

View* View::hitTest(Point point)
{
    // A hidden view, one at alpha 0.01 or below, or one with interaction off, takes no touches,
    // and neither do its subviews.
    if (m_hidden || m_alpha <= 0.01 || !m_userInteractionEnabled)
        return nullptr;
    // A subview outside its parent's bounds cannot be hit, since the parent refuses the point
    // first.
    if (!pointInside(point))
        return nullptr;
    // The last subview is drawn front-most, so it is tried first.
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        auto child = *it;
        if (View* hit = child->hitTest(child->pointFromSuperview(point)))
            return hit;
    }
    return this;
}

Point View::pointFromSuperview(Point p) const
{
    const double sx = m_transform.sx == 0 ? 1 : m_transform.sx;
    const double sy = m_transform.sy == 0 ? 1 : m_transform.sy;
    // Example: center (50,50), bounds 20 by 20 at the origin, scale 1: the superview point (45,45)
    // becomes (-5 + 10, -5 + 10) = (5,5).
    return { (p.x - m_center.x) / sx + m_bounds.midX(), (p.y - m_center.y) / sy + m_bounds.midY() };
}

Point View::pointToSuperview(Point p) const
{
    return { (p.x - m_bounds.midX()) * m_transform.sx + m_center.x, (p.y - m_bounds.midY()) * m_transform.sy + m_center.y };
}

Point View::convertPointToView(Point point, const View* view) const
{
    // Up to the root, then down to the target.
    Point p = point;
    for (const View* v = this; v->m_superview; v = v->m_superview)
        p = v->pointToSuperview(p);
    // A null view means the root's coordinates.
    return view ? view->convertPointFromView(p, nullptr) : p;
}

Point View::convertPointFromView(Point point, const View* view) const
{
    Point root = view ? view->convertPointToView(point, nullptr) : point;
    std::vector<const View*> chain;
    // The chain holds every view below the root, and they are converted from the root downward.
    for (const View* v = this; v->m_superview; v = v->m_superview)
        chain.push_back(v);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        root = (*it)->pointFromSuperview(root);
    return root;
}

Rect View::convertRectToView(const Rect& rect, const View* view) const
{
    const Point a = convertPointToView(rect.origin, view);
    const Point b = convertPointToView({ rect.maxX(), rect.maxY() }, view);
    // Converted by two corners; min and abs keep the result's size positive when a negative scale
    // flips the corners.
    return { std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y) };
}

Rect View::convertRectFromView(const Rect& rect, const View* view) const
{
    const Point a = convertPointFromView(rect.origin, view);
    const Point b = convertPointFromView({ rect.maxX(), rect.maxY() }, view);
    return { std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y) };
}

void View::touchesBegan(const Touch& touch)
{
    // Unhandled touches go up to the superview; they stop at the root.
    if (m_superview)
        m_superview->touchesBegan(touch);
}

void View::touchesMoved(const Touch& touch)
{
    if (m_superview)
        m_superview->touchesMoved(touch);
}

void View::touchesEnded(const Touch& touch)
{
    if (m_superview)
        m_superview->touchesEnded(touch);
}

void View::touchesCancelled(const Touch& touch)
{
    if (m_superview)
        m_superview->touchesCancelled(touch);
}

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer)
{
    if (!recognizer)
        return;
    // A recognizer on another view is taken from it first, so it sits on one view only.
    if (View* previous = recognizer->view(); previous && previous != this)
        previous->removeGestureRecognizer(recognizer.get());
    recognizer->setView(this);
    m_gestureRecognizers.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer)
{
    auto it = std::find_if(m_gestureRecognizers.begin(), m_gestureRecognizers.end(), [&](auto& g) { return g.get() == recognizer; });
    if (it == m_gestureRecognizers.end())
        return;
    auto keep = *it; // reset before it may be destroyed
    m_gestureRecognizers.erase(it);
    keep->setView(nullptr);
}

bool View::becomeFirstResponder()
{
    if (!canBecomeFirstResponder())
        return false;
    // Becoming first responder again is a no-op that succeeds.
    auto current = g_firstResponder.lock();
    if (current.get() == this)
        return true;
    // The current first responder may refuse to give up, and then this view stays unfocused.
    if (current && !current->resignFirstResponder())
        return false;
    g_firstResponder = weak_from_this();
    didBecomeFirstResponder();
    return true;
}

bool View::resignFirstResponder()
{
    return resign(false);
}

bool View::resign(bool forced)
{
    if (!isFirstResponder())
        return true;
    auto self = shared_from_this(); // the answer may drop the last outside reference
    // A forced resign still asks, but ignores a refusal.
    if (!shouldResignFirstResponder(forced) && !forced)
        return false;
    if (!isFirstResponder())
        return true; // the answer already ended it
    g_firstResponder.reset();
    didResignFirstResponder();
    return true;
}

bool View::isFirstResponder() const
{
    auto current = g_firstResponder.lock();
    return current.get() == this;
}

std::shared_ptr<View> View::currentFirstResponder()
{
    return g_firstResponder.lock();
}

bool View::endEditing(bool force)
{
    auto current = g_firstResponder.lock();
    // Only a first responder inside this subtree is asked to resign; otherwise there is nothing to
    // end and the answer is true.
    if (current && current->isDescendantOf(this))
        return current->resign(force);
    return true;
}

bool View::isVisibleInTree() const
{
    for (const View* v = this; v; v = v->m_superview)
        if (v->m_hidden || v->m_alpha <= 0.01)
            return false;
    return true;
}

} // namespace ui
