/*
 * Runs a screen's lifecycle: lazy view loading, appearance calls passed down the child tree, child
 * containment, and modal presentation and dismissal. beginAppearanceTransition and
 * endAppearanceTransition step m_appearance through Appearing, Appeared, Disappearing and
 * Disappeared, and forward to the children recorded in m_forwardedTo, so each forwarded begin gets
 * its matching end. A presentation always goes to the topmost screen presented from the root of
 * this screen's parent chain. When animated, its finish waits kTransitionDuration while a
 * ScreenTransitions token is held, and a dismissal finishes it at once if it is still pending.
 */
#include "Platform/UI/Controllers/ViewController.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/NavigationItem.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>

namespace ui {

ViewController::ViewController() = default;

// Children and the view hold raw back-pointers, so they are cleared before this controller is
// freed.
ViewController::~ViewController()
{
    for (auto& child : m_children)
        child->m_parent = nullptr;
    if (m_view)
        m_view->m_owner = nullptr;
}

std::shared_ptr<View> ViewController::view()
{
    // The flag stops a view() call made from inside loadView from loading again; that call gets
    // whatever m_view holds at that moment.
    if (!m_view && !m_loadingView) {
        m_loadingView = true;
        loadView();
        // This covers a loadView override that sets no view.
        if (!m_view)
            adoptView(make<View>(Screen::main().bounds()));
        m_loadingView = false;
        // viewDidLoad runs after the flag is cleared, so view() inside it returns the loaded view.
        viewDidLoad();
    }
    return m_view;
}

void ViewController::setView(std::shared_ptr<View> view)
{
    adoptView(std::move(view));
}

void ViewController::adoptView(std::shared_ptr<View> view)
{
    // The owner is cleared only if it still points here, so a view since adopted by another
    // controller keeps its new owner.
    if (m_view && m_view->m_owner == this)
        m_view->m_owner = nullptr;
    m_view = std::move(view);
    if (m_view) {
        m_view->m_owner = this;
        m_view->m_ownerLife = lifetimeToken();
    }
}

void ViewController::loadView()
{
    auto root = make<View>(Screen::main().bounds());
    root->setBackgroundColor(Color::clear());
    adoptView(std::move(root));
}

void ViewController::rootViewDidMoveToWindow(bool inWindow)
{
    ViewController* owner = parent();
    // This applies only to children whose parent does not drive their appearance, and only while
    // the parent has appeared; entering or leaving the window then fires a full begin and end
    // pair.
    if (!owner || owner->drivesAppearanceOf(*this) || !owner->isAppeared())
        return;
    auto self = weak_from_this().lock(); // the calls may drop the parent's reference
    if (!self)
        return;
    if (inWindow && m_appearance == Appearance::Disappeared) {
        beginAppearanceTransition(true, false);
        endAppearanceTransition();
    } else if (!inWindow && m_appearance == Appearance::Appeared) {
        beginAppearanceTransition(false, false);
        endAppearanceTransition();
    }
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    // Stored so the end call can pass the same animated flag to the did-calls.
    m_animatedTransition = animated;
    if (appearing) {
        // A repeated begin in the same direction returns before forwarding, so children are not
        // told twice.
        if (m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing)
            return;
        view(); // a screen always has its view before it appears
        m_appearance = Appearance::Appearing;
        viewWillAppear(animated);
        // On appearing, only children whose views are in this view's tree are forwarded to; on
        // disappearing, those that have appeared or are appearing.
        m_forwardedTo = visibleChildren();
    } else {
        if (m_appearance == Appearance::Disappeared || m_appearance == Appearance::Disappearing)
            return;
        m_appearance = Appearance::Disappearing;
        viewWillDisappear(animated);
        m_forwardedTo.clear();
        for (auto& child : m_children)
            if (child->m_appearance == Appearance::Appeared || child->m_appearance == Appearance::Appearing)
                m_forwardedTo.push_back(child);
    }
    for (auto& child : m_forwardedTo)
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition()
{
    // The list is taken before the did-calls run, so a new transition begun from them starts with
    // an empty list.
    auto forwarded = std::move(m_forwardedTo);
    m_forwardedTo.clear();
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_animatedTransition);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_animatedTransition);
    } else {
        // An end with no begin pending changes nothing and is not forwarded.
        return;
    }
    for (auto& child : forwarded)
        child->endAppearanceTransition();
}

std::vector<std::shared_ptr<ViewController>> ViewController::visibleChildren() const
{
    std::vector<std::shared_ptr<ViewController>> result;
    if (!m_view)
        return result;
    for (auto& child : m_children)
        if (child->m_view && child->m_view->isDescendantOf(m_view.get()))
            result.push_back(child);
    return result;
}

void ViewController::setTitle(const std::string& title)
{
    m_title = title;
    navigationItem().setTitle(title);
}

NavigationItem& ViewController::navigationItem()
{
    return *navigationItemPtr();
}

std::shared_ptr<NavigationItem> ViewController::navigationItemPtr()
{
    // Created on first use with the current title; setTitle keeps the two in step afterwards.
    if (!m_navigationItem)
        m_navigationItem = std::make_shared<NavigationItem>(m_title);
    return m_navigationItem;
}

void ViewController::addChildViewController(std::shared_ptr<ViewController> child)
{
    // Adding a screen to itself, or to its current parent, is ignored; a screen with another
    // parent is moved.
    if (!child || child.get() == this)
        return;
    if (child->parent() == this)
        return;
    if (child->parent())
        child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    child->m_parent = this;
    // The parent's lifetime token is kept so the raw parent pointer is tied to the parent's life.
    child->m_parentLife = lifetimeToken();
    m_children.push_back(std::move(child));
}

void ViewController::removeFromParentViewController()
{
    ViewController* owner = parent();
    if (!owner)
        return;
    auto self = shared_from_this(); // the parent may hold the last reference
    std::erase(owner->m_children, self);
    m_parent = nullptr;
    m_parentLife.reset();
    didMoveToParentViewController(nullptr);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const
{
    for (ViewController* p = parent(); p; p = p->parent())
        if (p->asNavigationController())
            return std::static_pointer_cast<NavigationController>(p->weak_from_this().lock());
    return nullptr;
}

std::shared_ptr<ViewController> ViewController::parentViewController() const
{
    ViewController* owner = parent();
    return owner ? owner->weak_from_this().lock() : nullptr;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const
{
    // Walks up the parents, so a child of a presented screen also finds the screen that presented
    // it.
    for (const ViewController* self = this; self; self = self->parent())
        if (auto presenting = self->m_presenting.lock())
            return presenting;
    return nullptr;
}

ViewController* ViewController::presentationContext()
{
    ViewController* context = this;
    while (ViewController* owner = context->parent())
        context = owner;
    // Over whatever that root already presents.
    while (context->m_presented)
        context = context->m_presented.get();
    return context;
}

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion)
{
    // A controller that is already presented is rejected.
    if (!controller || controller.get() == this || controller->m_presenting.lock())
        return;
    // The presenter may differ from this, since presentation goes to the top of the root's chain.
    auto presenter = presentationContext()->shared_from_this();
    presenter->m_presented = controller;
    controller->m_presenting = presenter;

    Window* window = presenter->isViewLoaded() ? presenter->m_view->window() : nullptr;
    if (!window)
        window = Window::keyWindow();
    auto presentedView = controller->view();
    if (window) {
        presentedView->setFrame(window->bounds());
        window->insertPresentedView(presentedView);
    }
    // The presented screen begins appearing before the presenter begins disappearing;
    // finishPresentation ends them in the same order.
    controller->beginAppearanceTransition(true, animated);
    presenter->beginAppearanceTransition(false, animated);

    presenter->m_presentationPending = true;
    presenter->m_presentationCompletion = std::move(completion);
    // For example, if presentation 1 is dismissed and presentation 2 begins before its timer
    // fires, the counter reads 2, so the old timer does nothing.
    const unsigned presentation = ++presenter->m_presentations;
    if (animated) {
        presenter->m_presentationTransition = ScreenTransitions::begin();
        foundation::RunLoop::main().after(kTransitionDuration, [presenter, presentation] {
            if (presenter->m_presentations == presentation) // not a later presentation's
                presenter->finishPresentation();
        });
    } else {
        presenter->finishPresentation();
    }
}

void ViewController::finishPresentation()
{
    // Once only: a dismissal that comes while the presentation still slides in
    // ends it first, and the animation's own end then has nothing left to do.
    if (!m_presentationPending)
        return;
    m_presentationPending = false;
    m_presentationTransition.reset();
    auto completion = std::move(m_presentationCompletion);
    m_presentationCompletion = nullptr;
    // A local reference keeps the presented screen alive through the calls below.
    auto presented = m_presented;
    if (!presented)
        return;
    // The covered screen leaves the window, as a full-screen presentation does.
    if (m_view && m_view->window() && presented->m_view && presented->m_view->window())
        m_view->removeFromSuperview();
    presented->endAppearanceTransition();
    endAppearanceTransition();
    if (completion)
        completion();
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    // Called on the presenter, or on the presented controller or one of its children.
    std::shared_ptr<ViewController> presenter;
    std::shared_ptr<ViewController> presented;
    // Called on the presenter, this dismisses what it presents; otherwise the walk finds the
    // nearest ancestor that was presented.
    if (m_presented) {
        presenter = shared_from_this();
        presented = m_presented;
    } else {
        for (ViewController* self = this; self; self = self->parent()) {
            if (auto p = self->m_presenting.lock()) {
                presenter = p;
                presented = self->shared_from_this();
                break;
            }
        }
    }
    if (!presented)
        return;
    // Anything the presented screen presents goes with it.
    if (presented->m_presented)
        presented->dismissViewController(false);
    // Still sliding in: it ends now, so the covered screen leaves the window
    // before the dismissal puts it back, not after.
    presenter->finishPresentation();

    Window* window = presented->m_view ? presented->m_view->window() : nullptr;
    // The presenter's view is put back just below the presented view if finishPresentation had
    // removed it.
    if (window && presenter->m_view && !presenter->m_view->window())
        window->insertSubviewBelow(presenter->m_view, presented->m_view.get());
    presented->beginAppearanceTransition(false, animated);
    presenter->beginAppearanceTransition(true, animated);

    // The lambda holds the token, so the transition counts as running until the dismissal
    // finishes.
    ScreenTransitions::Token transition = animated ? ScreenTransitions::begin() : nullptr;
    auto finish = [presenter, transition, completion = std::move(completion)]() mutable {
        transition.reset();
        presenter->finishDismissal(std::move(completion));
    };
    if (animated)
        foundation::RunLoop::main().after(kTransitionDuration, std::move(finish));
    else
        finish();
}

void ViewController::finishDismissal(std::function<void()> completion)
{
    // Taken and cleared first, so a second finish finds nothing and returns.
    auto presented = std::move(m_presented);
    m_presented.reset();
    if (!presented)
        return;
    if (presented->m_view)
        presented->m_view->removeFromSuperview();
    // Clearing the link lets the screen be presented again later.
    presented->m_presenting.reset();
    presented->endAppearanceTransition();
    endAppearanceTransition();
    if (completion)
        completion();
}

} // namespace ui
