/*
 * Runs a two-pane drawer: the centre screen's container slides left by m_offset to uncover the
 * right drawer lying under it at the right edge. Touches reach the controller through two private
 * views, the root for the drawer side and the centre container for the centre, and both feed the
 * pan methods. Those pick a region at touch start, check the gesture masks once the finger moves
 * past kTapSlop, follow the finger, and at the end settle open or closed. settle sets m_openSide
 * and the final offset at once, then ends appearance transitions and runs the completion, either
 * directly or after kTransitionDuration.
 */
#include "Platform/UI/Controllers/DrawerController.h"
#include "Platform/UI/Controllers/DrawerCentreTap.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The drawer controller's own view: lays out both sides and takes the
// touches that reach it from the drawer side.
class DrawerRootView : public View {
public:
    explicit DrawerRootView(const Rect& frame) : View(frame) {}
    std::string className() const override { return "DrawerRootView"; }
    void layoutSubviews() override
    {
        // Re-applies the current maximum width whenever the root is laid out, which re-clamps the
        // offset and reruns layout for the new bounds.
        if (auto c = controller.lock())
            static_cast<DrawerController*>(c.get())->setMaximumRightDrawerWidth(
                static_cast<DrawerController*>(c.get())->maximumRightDrawerWidth());
    }
    void touchesBegan(const Touch& t) override { forward(t, true); }
    void touchesMoved(const Touch& t) override { forward(t, true); }
    void touchesEnded(const Touch& t) override { forward(t, true); }
    void touchesCancelled(const Touch& t) override { forward(t, true); }

    // Converts the window location into root coordinates, which regionAt and the offset maths use,
    // and dispatches by phase. If the controller is gone, the touch is dropped.
    void forward(const Touch& t, bool onDrawer)
    {
        auto c = controller.lock();
        if (!c)
            return;
        auto* drawer = static_cast<DrawerController*>(c.get());
        const Point p = convertPointFromView(t.windowLocation, nullptr);
        switch (t.phase) {
        case Touch::Phase::Began:
            drawer->panBegan(p, onDrawer);
            break;
        case Touch::Phase::Moved:
            drawer->panMoved(p);
            break;
        case Touch::Phase::Ended:
            drawer->panEnded(p);
            break;
        case Touch::Phase::Cancelled:
            drawer->panCancelled();
            break;
        }
    }
    // Weak, so the view does not keep alive the controller that owns it.
    std::weak_ptr<ViewController> controller;
};

// Holds the centre screen's view; while the drawer is open it takes every
// touch on the centre, so a tap there closes the drawer instead of acting.
class CenterContainerView : public View {
public:
    std::string className() const override { return "CenterContainerView"; }
    // While a side is open, a visible, enabled container answers every point inside itself, so the
    // centre screen's subviews get no touch and a tap goes to the drawer logic. When closed, hit
    // testing works as usual.
    View* hitTest(Point point) override
    {
        auto c = controller.lock();
        if (c && static_cast<DrawerController*>(c.get())->openSide() != DrawerSide::None) {
            if (isHidden() || alpha() <= 0.01 || !isUserInteractionEnabled() || !pointInside(point))
                return nullptr;
            return this;
        }
        return View::hitTest(point);
    }
    void touchesBegan(const Touch& t) override { root()->forward(t, false); }
    void touchesMoved(const Touch& t) override { root()->forward(t, false); }
    void touchesEnded(const Touch& t) override { root()->forward(t, false); }
    void touchesCancelled(const Touch& t) override { root()->forward(t, false); }
    // Assumes the container's superview is the DrawerRootView, as loadView sets it up.
    DrawerRootView* root() { return static_cast<DrawerRootView*>(superview()); }
    std::weak_ptr<ViewController> controller;
};

} // namespace

DrawerController::DrawerController(std::shared_ptr<ViewController> center, std::shared_ptr<ViewController> rightDrawer)
    : m_center(std::move(center))
    , m_right(std::move(rightDrawer))
{
    // install skips a null controller, so a drawer can start without a right side.
    install(m_center);
    install(m_right);
}

DrawerController::~DrawerController()
{
    // Stops the pending settle timer; its callback only holds the controller weakly.
    if (m_animation)
        m_animation->invalidate();
}

void DrawerController::install(const std::shared_ptr<ViewController>& controller)
{
    if (!controller)
        return;
    addChildViewController(controller);
    controller->didMoveToParentViewController(this);
}

void DrawerController::loadView()
{
    auto root = make<DrawerRootView>(Screen::main().bounds());
    root->controller = weak_from_this();
    root->setBackgroundColor(Color::black());
    // Starts hidden and empty; setOffset adds the right drawer's view the first time the offset
    // goes above zero.
    m_drawerContainer = make<View>();
    m_drawerContainer->setHidden(true);
    auto center = make<CenterContainerView>();
    center->controller = weak_from_this();
    m_centerContainer = center;
    root->addSubview(m_drawerContainer);
    // Added after the drawer container, so the centre lies on top and covers the drawer until it
    // slides away.
    root->addSubview(m_centerContainer);
    setView(root);
    if (m_center)
        m_centerContainer->addSubview(m_center->view());
    layout();
}

void DrawerController::layout()
{
    if (!isViewLoaded())
        return;
    const Rect b = view()->bounds();
    // Example: with bounds 320 wide, maximum 260 and offset 260, the drawer sits at x 60 with
    // width 260 and the centre at x -260, its right edge at 60 meeting the drawer.
    const double width = std::min(m_maximumRightDrawerWidth, b.width());
    m_drawerContainer->setFrame({ b.width() - width, 0, width, b.height() });
    m_centerContainer->setFrame({ -m_offset, 0, b.width(), b.height() });
    if (m_center && m_center->isViewLoaded())
        m_center->view()->setFrame(m_centerContainer->bounds());
    if (m_right && m_right->isViewLoaded())
        m_right->view()->setFrame(m_drawerContainer->bounds());
}

void DrawerController::setMaximumRightDrawerWidth(double width)
{
    // A negative width becomes 0. An open drawer's offset follows the new width, e.g. going from
    // 300 to 250 gives offset 250; a closed or mid-pan offset is only cut down to the new width.
    m_maximumRightDrawerWidth = std::max(0.0, width);
    if (m_offset > m_maximumRightDrawerWidth || m_openSide == DrawerSide::Right)
        m_offset = m_openSide == DrawerSide::Right ? m_maximumRightDrawerWidth : std::min(m_offset, m_maximumRightDrawerWidth);
    layout();
}

void DrawerController::setCenterViewController(std::shared_ptr<ViewController> center)
{
    if (center == m_center)
        return;
    // Appearance calls run only while this controller is on screen, and are never animated.
    const bool showing = isAppeared();
    if (auto old = m_center) {
        if (showing)
            old->beginAppearanceTransition(false, false);
        // The old view is removed only if it still sits in the centre container.
        if (old->isViewLoaded() && isViewLoaded() && old->view()->superview() == m_centerContainer.get())
            old->view()->removeFromSuperview();
        if (showing)
            old->endAppearanceTransition();
        old->willMoveToParentViewController(nullptr);
        old->removeFromParentViewController();
    }
    m_center = std::move(center);
    install(m_center);
    if (m_center && isViewLoaded()) {
        m_centerContainer->addSubview(m_center->view());
        layout();
        if (showing) {
            m_center->beginAppearanceTransition(true, false);
            m_center->endAppearanceTransition();
        }
    }
}

void DrawerController::setRightDrawerViewController(std::shared_ptr<ViewController> drawer)
{
    if (drawer == m_right)
        return;
    // Closes without animation first, so the old drawer finishes its disappearance calls before it
    // leaves. The new drawer's view is added only when setOffset next shows it.
    if (m_openSide == DrawerSide::Right)
        closeDrawer(false);
    if (auto old = m_right) {
        if (old->isViewLoaded())
            old->view()->removeFromSuperview();
        old->willMoveToParentViewController(nullptr);
        old->removeFromParentViewController();
    }
    m_right = std::move(drawer);
    install(m_right);
}

void DrawerController::setOffset(double offset)
{
    // Clamped from 0 to the maximum width, so a pan past either end stops there.
    m_offset = std::clamp(offset, 0.0, m_maximumRightDrawerWidth);
    if (!isViewLoaded())
        return;
    // Any partial offset shows the drawer too, so it is visible during a pan.
    const bool showDrawer = m_offset > 0 && m_right;
    if (showDrawer && m_right->view()->superview() != m_drawerContainer.get())
        m_drawerContainer->addSubview(m_right->view());
    m_drawerContainer->setHidden(!showDrawer);
    layout();
}

void DrawerController::toggleDrawerSide(DrawerSide side, bool animated, DrawerCompletion completion)
{
    // Closing ignores side: any open drawer closes.
    if (m_openSide == DrawerSide::None)
        openDrawerSide(side, animated, std::move(completion));
    else
        closeDrawer(animated, std::move(completion));
}

void DrawerController::openDrawerSide(DrawerSide side, bool animated, DrawerCompletion completion)
{
    // Only the right side exists; any other request, or a missing drawer, reports false at once
    // and changes nothing.
    if (side != DrawerSide::Right || !m_right) {
        if (completion)
            completion(false);
        return;
    }
    settle(true, animated, std::move(completion));
}

void DrawerController::closeDrawer(bool animated, DrawerCompletion completion)
{
    settle(false, animated, std::move(completion));
}

void DrawerController::settle(bool open, bool animated, DrawerCompletion completion)
{
    // A new settle cuts short a running one: the timer stops and its pending finish runs now, so
    // the earlier end-of-appearance call and completion come before the new begin.
    if (m_animation) {
        m_animation->invalidate();
        m_animation.reset();
    }
    if (auto pending = std::move(m_pendingFinish)) {
        m_pendingFinish = nullptr;
        pending();
    }
    const bool wasOpen = m_openSide == DrawerSide::Right;
    // changed is false when the state already matches or there is no right drawer; then no
    // appearance calls run, but the completion still gets true.
    const bool changed = open != wasOpen && m_right;
    m_openSide = open ? DrawerSide::Right : DrawerSide::None;
    const bool drive = changed && isAppeared();
    if (open && isViewLoaded())
        m_right->view(); // loaded before it is shown
    if (drive)
        m_right->beginAppearanceTransition(open, animated);
    // The offset jumps to the end position at once; animated only delays finish by
    // kTransitionDuration.
    setOffset(open ? m_maximumRightDrawerWidth : 0);

    auto right = m_right;
    // Copies m_right, so finish works on the drawer of this settle whatever m_right becomes later.
    auto finish = [right, drive, completion = std::move(completion)] {
        if (drive)
            right->endAppearanceTransition();
        if (completion)
            completion(true);
    };
    if (!animated) {
        finish();
        return;
    }
    m_pendingFinish = std::move(finish);
    std::weak_ptr<ViewController> weakSelf = weak_from_this();
    // The timer holds the controller weakly; if the controller is gone, the pending finish never
    // runs.
    m_animation = foundation::RunLoop::main().after(kTransitionDuration, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        auto* drawer = static_cast<DrawerController*>(self.get());
        // The handle is cleared before finish runs, so a settle started from the completion does
        // not cancel this timer.
        drawer->m_animation.reset();
        if (auto pending = std::move(drawer->m_pendingFinish)) {
            drawer->m_pendingFinish = nullptr;
            pending();
        }
    });
}

DrawerController::Region DrawerController::regionAt(Point point, bool onDrawer) const
{
    if (onDrawer)
        return Region::Drawer;
    // view() is not const, hence the cast.
    auto* self = const_cast<DrawerController*>(this);
    const Rect b = self->view()->bounds();
    if (m_center) {
        // The bar counts only when the centre is a navigation controller with a loaded view and a
        // shown bar in the hierarchy; the bar's rect is converted into root coordinates to match
        // point.
        if (auto* navigation = m_center->asNavigationController(); navigation && !navigation->isNavigationBarHidden()
            && navigation->isViewLoaded()) {
            auto& bar = navigation->navigationBar();
            if (bar.superview() && bar.convertRectToView(bar.bounds(), self->view().get()).contains(point))
                return Region::NavigationBar;
        }
    }
    // The bezel is the kBezelWidth strip just left of the centre's right edge; when closed on a
    // 320-wide view it covers x from 320 - kBezelWidth up to 320.
    const double centerRight = b.width() - m_offset;
    if (point.x >= centerRight - kBezelWidth && point.x < centerRight)
        return Region::Bezel;
    return Region::CenterView;
}

void DrawerController::panBegan(Point point, bool onDrawer)
{
    m_touching = true;
    m_tracking = false;
    m_start = point;
    // The start offset is kept so panMoved measures from where the finger went down and
    // panCancelled can restore it.
    m_startOffset = m_offset;
    m_region = regionAt(point, onDrawer);
}

namespace {

bool openAllowed(unsigned mask, int region)
{
    // Regions: 0 centre, 1 bar, 2 bezel, 3 drawer. A pan anywhere on the centre includes its bar and edge.
    switch (region) {
    case 0:
        // A pan mode for the whole centre also allows starts on the bar and the bezel; a pan from
        // the drawer never opens it.
        return mask & OpenDrawerGesture::PanningCenterView;
    case 1:
        return mask & (OpenDrawerGesture::PanningNavigationBar | OpenDrawerGesture::PanningCenterView);
    case 2:
        return mask & (OpenDrawerGesture::BezelPanningCenterView | OpenDrawerGesture::PanningCenterView);
    default:
        return false;
    }
}

bool closeAllowed(unsigned mask, int region, bool tap)
{
    // A tap on the bezel counts as a tap on the centre; a tap on the drawer never closes it.
    if (tap) {
        switch (region) {
        case 0:
        case 2:
            return mask & CloseDrawerGesture::TapCenterView;
        case 1:
            return mask & (CloseDrawerGesture::TapNavigationBar | CloseDrawerGesture::TapCenterView);
        default:
            return false;
        }
    }
    switch (region) {
    case 0:
        return mask & CloseDrawerGesture::PanningCenterView;
    case 1:
        return mask & (CloseDrawerGesture::PanningNavigationBar | CloseDrawerGesture::PanningCenterView);
    case 2:
        return mask & (CloseDrawerGesture::BezelPanningCenterView | CloseDrawerGesture::PanningCenterView);
    default:
        // The only remaining region is the drawer.
        return mask & CloseDrawerGesture::PanningDrawerView;
    }
}

} // namespace

void DrawerController::panMoved(Point point)
{
    if (!m_touching)
        return;
    const double dx = point.x - m_start.x;
    if (!m_tracking) {
        // Movement under kTapSlop could still be a tap, so nothing is decided yet; vertical
        // movement alone never starts a pan.
        if (std::abs(dx) < kTapSlop)
            return;
        const int region = static_cast<int>(m_region);
        // From closed, only a leftward pan opens, and only if a right drawer exists; from open or
        // partly open, the close rules decide. The choice is made once per touch.
        const bool allowed = m_startOffset <= 0
            ? (dx < 0 && m_right && openAllowed(m_openDrawerGestureModeMask, region))
            : closeAllowed(m_closeDrawerGestureModeMask, region, false);
        if (!allowed) {
            // A refused pan is ignored until the next touch begins, and its end is not treated as
            // a tap.
            m_touching = false;
            return;
        }
        m_tracking = true;
    }
    // Moving left opens: a start offset of 0 with dx -100 gives offset 100, capped at the maximum.
    setOffset(m_startOffset - dx);
}

void DrawerController::panEnded(Point point)
{
    if (!m_touching)
        return;
    m_touching = false;
    if (m_tracking) {
        m_tracking = false;
        // Ends at the nearer end: with maximum 260, offset 140 stays open and offset 120 closes.
        settle(m_offset > m_maximumRightDrawerWidth / 2, true, {});
        return;
    }
    // A tap stays within kTapSlop on both axes; it only ever closes, and only while the drawer is
    // open.
    const bool tap = std::abs(point.x - m_start.x) < kTapSlop && std::abs(point.y - m_start.y) < kTapSlop;
    if (tap && m_openSide != DrawerSide::None
        && closeAllowed(m_closeDrawerGestureModeMask, static_cast<int>(m_region), true))
        settle(false, true, {});
}

void DrawerController::panCancelled()
{
    // Only a pan in progress moved the offset, so only then is it put back.
    if (m_tracking)
        setOffset(m_startOffset);
    m_touching = false;
    m_tracking = false;
}

std::vector<std::shared_ptr<ViewController>> DrawerController::visibleChildren() const
{
    std::vector<std::shared_ptr<ViewController>> result;
    // The centre always counts and the drawer only while open; other children count when their
    // view lies inside this controller's view.
    if (m_center)
        result.push_back(m_center);
    if (m_right && m_openSide == DrawerSide::Right)
        result.push_back(m_right);
    if (!isViewLoaded())
        return result;
    const View* own = const_cast<DrawerController*>(this)->view().get();
    for (auto& child : childViewControllers())
        if (child != m_center && child != m_right && child->isViewLoaded() && child->view()->isDescendantOf(own))
            result.push_back(child);
    return result;
}

bool DrawerController::drivesAppearanceOf(const ViewController& child) const
{
    // Only the centre and the right drawer get appearance calls from this controller.
    return &child == m_center.get() || &child == m_right.get();
}

bool closesOpenDrawerOnTap(const View& view)
{
    // Only the centre container of a drawer can answer true; either tap bit counts, since the
    // container covers the bar as well.
    const auto* centre = dynamic_cast<const CenterContainerView*>(&view);
    auto controller = centre ? centre->controller.lock() : nullptr;
    const auto* drawer = controller ? controller->asDrawerController() : nullptr;
    return drawer && drawer->openSide() != DrawerSide::None
        && (drawer->closeDrawerGestureModeMask() & (CloseDrawerGesture::TapCenterView | CloseDrawerGesture::TapNavigationBar));
}

} // namespace ui
