/*
 * Windows register in a process-wide list and are tracked through two globals: the key window that
 * takes keys, and the first window ever made key and visible. A window's root controller's view
 * sits at subview index 0. Presented screens are inserted below the overlays, which are remembered
 * through weak pointers so alerts stay on top. Touches go through a lazily made TouchDispatcher
 * and are cancelled when a screen transition starts mid-touch. Keyboard calls go to the first
 * responder unless a visible overlay holds the keyboard away. hitTest and sendTouch lay out
 * pending changes first, so they see current geometry.
 */
#include "Platform/UI/Views/Window.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Media/ScreenScale.h"
#include "Platform/UI/Controllers/DrawerController.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/ScreenTransitions.h"
#include "Platform/UI/Views/TouchDispatcher.h"
#include "Platform/UI/Controllers/ViewController.h"

#include <algorithm>

namespace ui {

namespace {

// Holds plain pointers and owns no window: each constructor adds its window and each destructor
// erases it.
std::vector<Window*>& allWindows()
{
    // Never destroyed: a window the application object still holds when the
    // process exits (the display went away and its library called exit()) is
    // destroyed with that object, after every static made later than it.
    static auto* windows = new std::vector<Window*>;
    return *windows;
}

// Set only by makeKeyWindow; cleared when that window is destroyed.
Window* g_keyWindow = nullptr;
// Set by the first makeKeyAndVisible call that finds it empty, and handed on by the destructor.
Window* g_firstWindow = nullptr;

// Collects controllers depth-first, each parent before what it shows, presented controller last.
// For a navigation stack [A, B, C], the output is nav, A, B, then C with its own subtree. A and B
// are not searched, and other children count only when loaded and in a window. A drawer's right
// controller counts only while the right side is open.
void collectControllers(const std::shared_ptr<ViewController>& controller,
                        std::vector<std::shared_ptr<ViewController>>& out)
{
    if (!controller)
        return;
    out.push_back(controller);
    std::vector<std::shared_ptr<ViewController>> shown;
    if (auto* navigation = controller->asNavigationController()) {
        const auto& stack = navigation->viewControllers();
        for (size_t i = 0; i + 1 < stack.size(); ++i)
            out.push_back(stack[i]);
        if (!stack.empty())
            collectControllers(stack.back(), out);
        for (auto& child : controller->childViewControllers())
            if (std::find(stack.begin(), stack.end(), child) == stack.end())
                shown.push_back(child);
    } else if (auto* drawer = controller->asDrawerController()) {
        collectControllers(drawer->centerViewController(), out);
        if (drawer->openSide() == DrawerSide::Right)
            collectControllers(drawer->rightDrawerViewController(), out);
        for (auto& child : controller->childViewControllers())
            if (child != drawer->centerViewController() && child != drawer->rightDrawerViewController())
                shown.push_back(child);
    } else {
        shown = controller->childViewControllers();
    }
    for (auto& child : shown)
        if (child->isViewLoaded() && child->view()->window())
            collectControllers(child, out);
    collectControllers(controller->presentedViewController(), out);
}

} // namespace

Screen Screen::parse(const std::string& text)
{
    const media::ScreenSetting read = media::parseScreenSetting(text);
    return { { read.width, read.height }, read.scale };
}

Screen Screen::main()
{
    return parse(foundation::Settings::get("SCREEN"));
}

// Sized to the main screen's bounds, which are parsed from the SCREEN setting.
Window::Window()
    : Window(Screen::main().bounds())
{
}

Window::Window(const Rect& frame)
    : View(frame)
{
    // Windows start hidden, so the first makeKeyAndVisible runs the root's appearance transition.
    // The destructor also passes first-window status only to windows that were shown.
    setHidden(true);
    allWindows().push_back(this);
}

Window::~Window()
{
    std::erase(allWindows(), this);
    if (g_keyWindow == this)
        g_keyWindow = nullptr;
    if (g_firstWindow == this) {
        // The next window that was made visible takes over; a window never shown does not.
        auto next = std::find_if(allWindows().begin(), allWindows().end(), [](Window* w) { return !w->isHidden(); });
        g_firstWindow = next == allWindows().end() ? nullptr : *next;
    }
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller)
{
    // Reassigning the same controller does nothing, so no appearance calls are repeated.
    if (controller == m_root)
        return;
    auto old = std::move(m_root);
    // Appearance callbacks are sent only while the window is visible. For a hidden window,
    // makeKeyAndVisible sends them later.
    const bool showing = !isHidden();
    if (old) {
        if (showing)
            old->beginAppearanceTransition(false, false);
        if (old->isViewLoaded())
            old->view()->removeFromSuperview();
        if (showing)
            old->endAppearanceTransition();
    }
    m_root = std::move(controller);
    if (!m_root)
        return;
    auto rootView = m_root->view();
    rootView->setFrame(bounds());
    // Index 0 keeps the root view below presented screens and overlays.
    insertSubview(rootView, 0);
    if (showing) {
        m_root->beginAppearanceTransition(true, false);
        m_root->endAppearanceTransition();
    }
}

void Window::makeKeyAndVisible()
{
    // Becomes key even when already visible; repeat calls only move the key.
    makeKeyWindow();
    if (!g_firstWindow)
        g_firstWindow = this;
    // Appearance runs only on the hidden-to-visible change, so it is not repeated.
    if (!isHidden())
        return;
    setHidden(false);
    if (m_root) {
        m_root->beginAppearanceTransition(true, false);
        m_root->endAppearanceTransition();
    }
}

void Window::makeKeyWindow()
{
    g_keyWindow = this;
}

bool Window::isKeyWindow() const
{
    return g_keyWindow == this;
}

Window* Window::keyWindow()
{
    return g_keyWindow;
}

Window* Window::firstWindow()
{
    // Falls back to the key window when no window has been made visible.
    return g_firstWindow ? g_firstWindow : g_keyWindow;
}

bool Window::isOverlay(const View* view) const
{
    return std::any_of(m_overlays.begin(), m_overlays.end(), [&](auto& w) { return w.lock().get() == view; });
}

// Inserts below the first live overlay, or on top when there is none. Subviews [root, P, alert]
// become [root, P, view, alert]. The view itself is skipped, in case it is already a registered
// overlay.
void Window::insertPresentedView(std::shared_ptr<View> view)
{
    std::erase_if(m_overlays, [](auto& w) { return w.expired(); });
    const auto& children = subviews();
    size_t index = children.size();
    for (size_t i = 0; i < children.size(); ++i) {
        if (isOverlay(children[i].get()) && children[i] != view) {
            index = i;
            break;
        }
    }
    insertSubview(std::move(view), index);
}

void Window::addOverlay(std::shared_ptr<View> view)
{
    // A null view is ignored, and a view already registered is not added to the list twice.
    if (!view)
        return;
    std::erase_if(m_overlays, [](auto& w) { return w.expired(); });
    if (!isOverlay(view.get()))
        m_overlays.push_back(view);
    addSubview(std::move(view));
}

// Lists overlays back to front, in subview order. Registered views that are no longer subviews are
// left out.
std::vector<std::shared_ptr<View>> Window::overlays() const
{
    std::vector<std::shared_ptr<View>> result;
    for (auto& child : subviews())
        if (isOverlay(child.get()))
            result.push_back(child);
    return result;
}

std::vector<std::shared_ptr<ViewController>> Window::controllerStack() const
{
    std::vector<std::shared_ptr<ViewController>> result;
    collectControllers(m_root, result);
    return result;
}

View* Window::hitTest(Point point)
{
    layoutIfNeeded();
    return View::hitTest(point);
}

bool Window::sendTouch(Touch::Phase phase, Point point)
{
    layoutIfNeeded();
    // Made on first use from shared_from_this, so the window must be owned by a shared_ptr before
    // the first touch.
    if (!m_touches)
        m_touches = std::make_unique<TouchDispatcher>(shared_from_this());
    // A finger already down when a screen began to slide in or out (code
    // pushed one while a button was held) touches the screen that leaves no
    // more: it ends as cancelled, so no action fires behind the new screen.
    if (phase != Touch::Phase::Began && m_touches->isTouching()
        && ScreenTransitions::begun() != m_transitionsAtTouch) {
        m_touches->touchCancelled();
        return false;
    }
    switch (phase) {
    case Touch::Phase::Began:
        // A finger that lands while a screen slides in or out touches nothing,
        // as on the phone.
        if (ScreenTransitions::running())
            return false;
        // Only one finger is tracked: a new touch-down cancels the previous one.
        if (m_touches->isTouching())
            m_touches->touchCancelled();
        // Records the transition count at touch-down; the check above compares later phases
        // against it.
        m_transitionsAtTouch = ScreenTransitions::begun();
        m_touches->touchBegan(point);
        // True only when the dispatcher kept the touch and found a view under it.
        return m_touches->isTouching() && m_touches->touchedView();
    case Touch::Phase::Moved:
        if (!m_touches->isTouching())
            return false;
        m_touches->touchMoved(point);
        return true;
    case Touch::Phase::Ended:
        if (!m_touches->isTouching())
            return false;
        m_touches->touchEnded(point);
        return true;
    case Touch::Phase::Cancelled:
        if (!m_touches->isTouching())
            return false;
        m_touches->touchCancelled();
        return true;
    }
    return false;
}

bool Window::tap(Point point)
{
    // Ended is sent only when Began was taken. The result reports the touch-down alone.
    if (!sendTouch(Touch::Phase::Began, point))
        return false;
    sendTouch(Touch::Phase::Ended, point);
    return true;
}

View* Window::keyboardTarget() const
{
    // No target when nothing is first responder or when the window itself is.
    auto responder = View::currentFirstResponder();
    if (!responder || responder.get() == this)
        return nullptr;
    // Alerts and sheets lie in the first window's overlays, whichever window has the keys.
    const Window* windows[] = { this, Window::firstWindow() };
    // An overlay that holds the keyboard away blocks keys only while it is not hidden.
    for (const Window* window : windows) {
        if (!window)
            continue;
        for (const auto& overlay : window->overlays())
            if (overlay->holdsKeyboardAway() && !overlay->isHidden())
                return nullptr;
    }
    return responder.get();
}

void Window::insertText(const std::string& text)
{
    if (View* target = keyboardTarget())
        target->insertText(text);
}

void Window::deleteBackward()
{
    if (View* target = keyboardTarget())
        target->deleteBackward();
}

void Window::returnKey()
{
    if (View* target = keyboardTarget())
        target->returnKey();
}

void Window::moveCaret(CaretMove move)
{
    if (View* target = keyboardTarget())
        target->moveCaret(move);
}

void Window::layoutSubviews()
{
    // Keeps the root view filling the window after a bounds change; an unloaded root view is left
    // unloaded.
    if (m_root && m_root->isViewLoaded())
        m_root->view()->setFrame(bounds());
}

} // namespace ui
