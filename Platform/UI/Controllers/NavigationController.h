#pragma once
// A stack of screens with a bar on top. Pushes and pops move the screens'
// views and drive their appearance calls in the platform's order: the leaving
// screen's will-disappear, the coming screen's will-appear, then (after the
// animation, on the run loop's clock) did-disappear and did-appear.

#include "Platform/Foundation/Timer.h"
#include "Platform/UI/Controllers/NavigationBar.h"
#include "Platform/UI/Controllers/ScreenTransitions.h"
#include "Platform/UI/Controllers/ViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class NavigationController : public ViewController {
public:
    NavigationController();
    explicit NavigationController(std::shared_ptr<ViewController> root);
    ~NavigationController() override;

    std::string className() const override { return "NavigationController"; }
    NavigationController* asNavigationController() override { return this; }
    void loadView() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_stack; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);
    std::shared_ptr<ViewController> topViewController() const { return m_stack.empty() ? nullptr : m_stack.back(); }
    // The top screen, or what it presents.
    std::shared_ptr<ViewController> visibleViewController() const;

    void pushViewController(std::shared_ptr<ViewController> controller, bool animated,
                            std::function<void()> completion = {});
    // Each returns what left the stack (empty when nothing could be popped).
    std::shared_ptr<ViewController> popViewController(bool animated, std::function<void()> completion = {});
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToViewController(const std::shared_ptr<ViewController>& target,
                                                                      bool animated);

    NavigationBar& navigationBar();
    std::shared_ptr<NavigationBar> navigationBarPtr();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    // Where the top screen's view goes: under a translucent bar when it extends
    // under the top bar, else below the 64-point bar (status bar included).
    Rect contentFrameFor(const ViewController& controller) const;
    // Status bar plus bar.
    static constexpr double kTopBarHeight = 64;

    // Finishes a running animated transition at once (a new transition does this first).
    void finishPendingTransition();

protected:
    std::vector<std::shared_ptr<ViewController>> visibleChildren() const override;
    bool drivesAppearanceOf(const ViewController& child) const override;

private:
    void ensureBar();
    void layoutTopView();
    void showView(const std::shared_ptr<ViewController>& controller, const View* above);
    void runTransition(bool animated, std::function<void()> finish);
    void syncBarItems();
    // The pop that ends with target on top; popped holds what left, bottom to top.
    std::vector<std::shared_ptr<ViewController>> popTo(size_t targetIndex, bool animated, std::function<void()> completion);

    std::vector<std::shared_ptr<ViewController>> m_stack;
    std::shared_ptr<NavigationBar> m_bar;
    bool m_barHidden { false };
    std::function<void()> m_pendingFinish;
    foundation::TimerPtr m_pendingTimer;
    ScreenTransitions::Token m_transition;
};

using NavigationControllerPtr = std::shared_ptr<NavigationController>;

} // namespace ui
