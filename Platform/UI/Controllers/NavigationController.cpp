/*
 * Implements the navigation stack: child screens sit in m_stack, the top one's view sits in a
 * container view below a shared bar, and the bar's items mirror the stack. Each push, pop or stack
 * replacement first finishes any pending transition. It then updates m_stack and the bar at once,
 * inserts the incoming view and, when on screen, sends begin-appearance calls. The remaining work
 * runs in a closure given to runTransition: removing outgoing views, ending appearance calls and
 * finishing parent links. That closure runs at once, or when a run-loop timer fires after
 * kTransitionDuration.
 */
#include "Platform/UI/Controllers/NavigationController.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>

namespace ui {

namespace {

// The controller's own view: it lays out the bar and the top screen's view
// whenever its size changes.
class NavigationContainerView : public View {
public:
    explicit NavigationContainerView(const Rect& frame) : View(frame) {}
    std::string className() const override { return "NavigationContainerView"; }
    // The controller sets onLayout to layoutTopView in loadView and clears it in its destructor,
    // so a container that outlives the controller lays out nothing.
    void layoutSubviews() override
    {
        if (onLayout)
            onLayout();
    }
    std::function<void()> onLayout;
};

// Compares raw pointers, so callers can pass a shared_ptr's get() or a reference's address, as
// drivesAppearanceOf does.
bool contains(const std::vector<std::shared_ptr<ViewController>>& list, const ViewController* controller)
{
    return std::any_of(list.begin(), list.end(), [&](auto& c) { return c.get() == controller; });
}

} // namespace

NavigationController::NavigationController()
{
    // The bar exists before any view is loaded, so syncBarItems and navigationBar() work straight
    // after construction.
    ensureBar();
}

NavigationController::NavigationController(std::shared_ptr<ViewController> root)
    : NavigationController()
{
    if (root) {
        // Mirrors a push with no view loaded: the root is added as a child, stacked and shown in
        // the bar, then told it moved. No appearance calls are made because the controller's view
        // does not exist yet.
        addChildViewController(root);
        m_stack.push_back(root);
        syncBarItems();
        root->didMoveToParentViewController(this);
    }
}

NavigationController::~NavigationController()
{
    if (m_pendingTimer)
        m_pendingTimer->invalidate();
    // The container view and the bar are shared: a window, a transition or a
    // caller of navigationBarPtr() can keep them after this controller is gone,
    // so they must stop calling back into it.
    if (auto* container = isViewLoaded() ? dynamic_cast<NavigationContainerView*>(view().get()) : nullptr)
        container->onLayout = nullptr;
    if (m_bar)
        m_bar->setBackAction(nullptr);
}

void NavigationController::ensureBar()
{
    // Repeated calls keep the first bar.
    if (m_bar)
        return;
    m_bar = make<NavigationBar>();
    const Rect screen = Screen::main().bounds();
    m_bar->setFrame({ 0, Screen::kStatusBarHeight, screen.width(), NavigationBar::kHeight });
    // A back tap pops one screen with animation; the destructor clears this action because it
    // captures a raw this.
    m_bar->setBackAction([this] { popViewController(true); });
}

void NavigationController::loadView()
{
    auto container = make<NavigationContainerView>(Screen::main().bounds());
    container->setBackgroundColor(Color::white());
    // Captures a raw this, which the destructor clears.
    container->onLayout = [this] { layoutTopView(); };
    container->addSubview(m_bar);
    setView(container);
    // Screens pushed before the view loaded get no views here except the top one, which goes below
    // the bar.
    if (auto top = topViewController())
        showView(top, m_bar.get());
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const
{
    auto top = topViewController();
    // A screen presented by the top one counts as visible in its place.
    if (top && top->presentedViewController())
        return top->presentedViewController();
    return top;
}

NavigationBar& NavigationController::navigationBar()
{
    // Every constructor runs ensureBar, so m_bar is set here.
    return *m_bar;
}

std::shared_ptr<NavigationBar> NavigationController::navigationBarPtr()
{
    return m_bar;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool /*animated*/)
{
    // The animated flag is ignored; the hidden flag makes contentFrameFor give full bounds when
    // layoutTopView reframes the top view.
    m_barHidden = hidden;
    m_bar->setHidden(hidden);
    layoutTopView();
}

Rect NavigationController::contentFrameFor(const ViewController& controller) const
{
    // The screen bounds are used until the view is loaded.
    const Rect b = isViewLoaded() ? const_cast<NavigationController*>(this)->view()->bounds() : Screen::main().bounds();
    if (m_barHidden)
        return { 0, 0, b.width(), b.height() };
    // Example: in a 320x480 view, a screen extending under the top edge with a translucent bar
    // gets 0,0,320,480. With an opaque bar and no extendedLayoutIncludesOpaqueBars it gets
    // 0,64,320,416.
    const bool underTop = (static_cast<int>(controller.edgesForExtendedLayout()) & static_cast<int>(RectEdge::Top)) != 0;
    if (underTop && (m_bar->isTranslucent() || controller.extendedLayoutIncludesOpaqueBars()))
        return { 0, 0, b.width(), b.height() };
    // The height is clamped to 0 when the bounds are shorter than the 64-point top bar.
    return { 0, kTopBarHeight, b.width(), std::max(0.0, b.height() - kTopBarHeight) };
}

void NavigationController::layoutTopView()
{
    if (!isViewLoaded())
        return;
    const Rect b = view()->bounds();
    m_bar->setFrame({ 0, Screen::kStatusBarHeight, b.width(), NavigationBar::kHeight });
    // Only the top view is reframed, since covered views leave the container once their transition
    // ends.
    if (auto top = topViewController(); top && top->isViewLoaded())
        top->view()->setFrame(contentFrameFor(*top));
}

void NavigationController::showView(const std::shared_ptr<ViewController>& controller, const View* above)
{
    auto v = controller->view();
    v->setFrame(contentFrameFor(*controller));
    // above is used only when it is a direct subview of the container; otherwise the new view goes
    // just below the bar, so the bar stays over content. A pop passes the leaving view, so the
    // revealed screen goes beneath it until the closure removes it.
    const View* below = above && above->superview() == view().get() ? above : m_bar.get();
    view()->insertSubviewBelow(v, below);
}

void NavigationController::syncBarItems()
{
    // Items follow the stack bottom to top, so the bar's top and back items track the top screen
    // and the one under it.
    std::vector<NavigationItemPtr> items;
    for (auto& c : m_stack)
        items.push_back(c->navigationItemPtr());
    m_bar->setItems(std::move(items));
}

void NavigationController::runTransition(bool animated, std::function<void()> finish)
{
    if (!animated) {
        // Without animation the closure runs synchronously, before the caller returns.
        finish();
        return;
    }
    // Stored so finishPendingTransition can run it early when another transition starts.
    m_pendingFinish = std::move(finish);
    m_transition = ScreenTransitions::begin();
    // The timer holds only a weak reference, so it does not keep the controller alive; a destroyed
    // controller makes the fire a no-op.
    std::weak_ptr<ViewController> weakSelf = weak_from_this();
    m_pendingTimer = foundation::RunLoop::main().after(kTransitionDuration, [weakSelf] {
        if (auto self = weakSelf.lock())
            static_cast<NavigationController*>(self.get())->finishPendingTransition();
    });
}

void NavigationController::finishPendingTransition()
{
    // Invalidating the timer stops the closure from running a second time after an early finish.
    if (m_pendingTimer) {
        m_pendingTimer->invalidate();
        m_pendingTimer.reset();
    }
    // Moved out and cleared before it runs, so a transition started from inside it can store its
    // own closure without losing it.
    auto finish = std::move(m_pendingFinish);
    m_pendingFinish = nullptr;
    // Ended before the appearance calls, which may start the next transition.
    m_transition.reset();
    if (finish)
        finish();
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated,
                                              std::function<void()> completion)
{
    // Ignores null, an already stacked screen, or the controller itself.
    if (!controller || contains(m_stack, controller.get()) || controller.get() == this)
        return;
    finishPendingTransition();
    auto from = topViewController();
    addChildViewController(controller);
    m_stack.push_back(controller);
    syncBarItems();

    // With no view there is no view work or appearance call: the parent link completes and the
    // completion runs at once.
    if (!isViewLoaded()) {
        controller->didMoveToParentViewController(this);
        if (completion)
            completion();
        return;
    }
    showView(controller, m_bar.get());
    const bool onScreen = isAppeared();
    if (onScreen) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);
    }
    // The transition is animated only when on screen; otherwise the closure runs now.
    runTransition(animated && onScreen, [this, from, controller, onScreen, completion = std::move(completion)] {
        // The old top's view is detached only if it is not top again when the closure runs.
        if (from && from->isViewLoaded() && from != topViewController())
            from->view()->removeFromSuperview();
        if (onScreen) {
            if (from)
                from->endAppearanceTransition();
            controller->endAppearanceTransition();
        }
        controller->didMoveToParentViewController(this);
        if (completion)
            completion();
    });
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated, std::function<void()> completion)
{
    // The root is never popped: with fewer than two screens this returns nullptr and the
    // completion is not called.
    if (m_stack.size() < 2)
        return nullptr;
    auto popped = popTo(m_stack.size() - 2, animated, std::move(completion));
    // popped runs bottom to top, so for a single pop its last entry is the old top.
    return popped.empty() ? nullptr : popped.back();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated)
{
    return popTo(0, animated, {});
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& target, bool animated)
{
    // A target not on the stack yields an empty result and changes nothing.
    auto it = std::find(m_stack.begin(), m_stack.end(), target);
    if (it == m_stack.end())
        return {};
    return popTo(static_cast<size_t>(it - m_stack.begin()), animated, {});
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popTo(size_t targetIndex, bool animated,
                                                                         std::function<void()> completion)
{
    // Example: with 3 screens, index 2 is already top and returns empty, while index 0 pops
    // indices 1 and 2.
    if (targetIndex + 1 >= m_stack.size())
        return {};
    finishPendingTransition();
    auto from = topViewController();
    auto to = m_stack[targetIndex];
    // Copied before the resize. willMove is sent now while the screens are still children; removal
    // from the parent waits for the closure.
    std::vector<std::shared_ptr<ViewController>> popped(m_stack.begin() + static_cast<long>(targetIndex) + 1, m_stack.end());
    for (auto& p : popped)
        p->willMoveToParentViewController(nullptr);
    m_stack.resize(targetIndex + 1);
    syncBarItems();

    const bool loaded = isViewLoaded();
    const bool onScreen = loaded && isAppeared();
    // from is non-null because the stack held at least two screens.
    if (loaded)
        showView(to, from->isViewLoaded() ? from->view().get() : m_bar.get());
    if (onScreen) {
        from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
    }
    runTransition(animated && onScreen, [this, popped, from, to, onScreen, completion = std::move(completion)] {
        // The superview check skips middle screens whose views were detached when they were
        // covered.
        for (auto& p : popped)
            if (p->isViewLoaded() && p->view()->superview() == view().get())
                p->view()->removeFromSuperview();
        if (onScreen) {
            from->endAppearanceTransition();
            to->endAppearanceTransition();
        }
        // Parent links are cut only after the appearance calls end.
        for (auto& p : popped)
            p->removeFromParentViewController();
        if (completion)
            completion();
    });
    return popped;
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated)
{
    std::erase(controllers, nullptr);
    finishPendingTransition();
    auto from = topViewController();
    std::vector<std::shared_ptr<ViewController>> removed, added;
    // Screens in both lists keep their parent link and get no move calls.
    for (auto& c : m_stack)
        if (!contains(controllers, c.get()))
            removed.push_back(c);
    for (auto& c : controllers)
        if (!contains(m_stack, c.get()))
            added.push_back(c);
    for (auto& r : removed)
        r->willMoveToParentViewController(nullptr);
    for (auto& a : added)
        addChildViewController(a);
    m_stack = std::move(controllers);
    syncBarItems();
    auto to = topViewController();

    const bool loaded = isViewLoaded();
    // If the top stays the same, onScreen is false, so only bookkeeping runs, immediately.
    const bool changed = from != to;
    const bool onScreen = loaded && isAppeared() && changed;
    // The new list may be empty, leaving to null: then only the old top's view is removed.
    if (loaded && changed && to)
        showView(to, m_bar.get());
    if (onScreen) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        if (to)
            to->beginAppearanceTransition(true, animated);
    }
    runTransition(animated && onScreen, [this, from, to, removed, added, onScreen, loaded, changed] {
        if (loaded && changed && from && from->isViewLoaded() && from->view()->superview() == view().get())
            from->view()->removeFromSuperview();
        if (onScreen) {
            if (from)
                from->endAppearanceTransition();
            if (to)
                to->endAppearanceTransition();
        }
        for (auto& r : removed)
            r->removeFromParentViewController();
        for (auto& a : added)
            a->didMoveToParentViewController(this);
    });
}

std::vector<std::shared_ptr<ViewController>> NavigationController::visibleChildren() const
{
    std::vector<std::shared_ptr<ViewController>> result;
    // The top screen comes first, then non-stack children whose views lie inside the container.
    if (auto top = topViewController())
        result.push_back(top);
    if (!isViewLoaded())
        return result;
    const View* own = const_cast<NavigationController*>(this)->view().get();
    for (auto& child : childViewControllers())
        if (!contains(m_stack, child.get()) && child->isViewLoaded() && child->view()->isDescendantOf(own))
            result.push_back(child);
    return result;
}

bool NavigationController::drivesAppearanceOf(const ViewController& child) const
{
    // Only stacked screens have their appearance calls driven by this controller.
    return contains(m_stack, &child);
}

} // namespace ui
