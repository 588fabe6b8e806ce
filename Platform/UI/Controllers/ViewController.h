#pragma once
// A screen: owns its view (loaded on first use), its child controllers and the
// controller it presents. The container it sits in (navigation, drawer,
// window) drives its appearance calls through begin/endAppearanceTransition,
// so a subclass overriding viewWillAppear and friends need not call the base.

#include "Platform/UI/Controllers/ScreenTransitions.h"
#include "Platform/UI/Views/TargetAction.h"
#include "Platform/UI/Views/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class NavigationController;
class NavigationItem;
class DrawerController;

// Which edges a screen's view extends under (bars at the top).
enum class RectEdge { None = 0, Top = 1, Left = 2, Bottom = 4, Right = 8, All = 15 };
enum class StatusBarStyle { Default, LightContent };

class ViewController : public std::enable_shared_from_this<ViewController>, public Lifetime {
public:
    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The class name that the driver's stack listing prints; every screen returns its own.
    virtual std::string className() const { return "ViewController"; }

    // The view, loaded by loadView() then viewDidLoad() on first use.
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return m_view != nullptr; }
    void setView(std::shared_ptr<View> view);

    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}

    // Appearance as containers drive it; calls forward to the children that
    // share this controller's screen (visibleChildren()).
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    bool isAppeared() const { return m_appearance == Appearance::Appeared; }
    bool isAppearing() const { return m_appearance == Appearance::Appearing; }

    const std::string& title() const { return m_title; }
    virtual void setTitle(const std::string& title);
    NavigationItem& navigationItem();
    std::shared_ptr<NavigationItem> navigationItemPtr();

    RectEdge edgesForExtendedLayout() const { return m_edgesForExtendedLayout; }
    void setEdgesForExtendedLayout(RectEdge value) { m_edgesForExtendedLayout = value; }
    bool extendedLayoutIncludesOpaqueBars() const { return m_extendedLayoutIncludesOpaqueBars; }
    void setExtendedLayoutIncludesOpaqueBars(bool value) { m_extendedLayoutIncludesOpaqueBars = value; }
    bool automaticallyAdjustsScrollViewInsets() const { return m_automaticallyAdjustsScrollViewInsets; }
    void setAutomaticallyAdjustsScrollViewInsets(bool value) { m_automaticallyAdjustsScrollViewInsets = value; }
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }

    // Containment.
    std::shared_ptr<ViewController> parentViewController() const;
    // The parent while it lives (valid even while the parent is still being built).
    ViewController* parent() const { return m_parentLife.expired() ? nullptr : m_parent; }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return m_children; }
    void addChildViewController(std::shared_ptr<ViewController> child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* /*parent*/) {}
    virtual void didMoveToParentViewController(ViewController* /*parent*/) {}
    // The nearest navigation controller above this one (itself excluded).
    std::shared_ptr<NavigationController> navigationController() const;
    // Overridden by NavigationController / DrawerController only.
    virtual NavigationController* asNavigationController() { return nullptr; }
    virtual DrawerController* asDrawerController() { return nullptr; }

    // Modal presentation over the whole window.
    void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                               std::function<void()> completion = {});
    void dismissViewController(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const { return m_presented; }
    std::shared_ptr<ViewController> presentingViewController() const;

    // How long animated transitions of controllers take, on the run loop's clock.
    static constexpr double kTransitionDuration = 0.35;

protected:
    // The children whose views are on screen with this controller's view and
    // so appear and disappear with it. Containers narrow this down.
    virtual std::vector<std::shared_ptr<ViewController>> visibleChildren() const;
    // Whether this container makes the child's appearance calls itself (its
    // stack, its centre and drawer). Any other child appears when its view is
    // put on screen over an appeared parent, and disappears when it leaves.
    virtual bool drivesAppearanceOf(const ViewController& /*child*/) const { return false; }
    // The view is sized to fill its container: subclasses may reframe children here.
    virtual void viewDidLayout() {}

private:
    bool m_automaticallyAdjustsScrollViewInsets { true };
    bool m_extendedLayoutIncludesOpaqueBars { false };
    RectEdge m_edgesForExtendedLayout { RectEdge::All };
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    friend class Window;
    friend class View;

    void adoptView(std::shared_ptr<View> view);
    // The root view entered (true) or left a window.
    void rootViewDidMoveToWindow(bool inWindow);

    // The controller presentations go over: the root-most ancestor.
    ViewController* presentationContext();
    void finishPresentation();
    void finishDismissal(std::function<void()> completion);

    std::shared_ptr<View> m_view;
    bool m_loadingView { false };
    std::string m_title;
    std::shared_ptr<NavigationItem> m_navigationItem;
    ViewController* m_parent { nullptr };
    std::weak_ptr<void> m_parentLife;
    std::vector<std::shared_ptr<ViewController>> m_children;
    std::shared_ptr<ViewController> m_presented;
    std::weak_ptr<ViewController> m_presenting;
    // A presentation this controller made whose animation has not ended, and
    // what runs when it does.
    bool m_presentationPending { false };
    unsigned m_presentations { 0 };
    std::function<void()> m_presentationCompletion;
    ScreenTransitions::Token m_presentationTransition;
    Appearance m_appearance { Appearance::Disappeared };
    std::vector<std::shared_ptr<ViewController>> m_forwardedTo;
    bool m_animatedTransition { false };
};

using ViewControllerPtr = std::shared_ptr<ViewController>;

} // namespace ui
