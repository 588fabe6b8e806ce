#pragma once
// A centre screen with a drawer behind it on the right. Opening slides the
// centre to the left by the drawer's width, uncovering the drawer. Pans and
// taps open and close it where the gesture masks allow.

#include "Platform/Foundation/Timer.h"
#include "Platform/UI/Controllers/ViewController.h"

#include <functional>
#include <memory>

namespace ui {

enum class DrawerSide { None, Left, Right };

// Where a pan may open a drawer.
struct OpenDrawerGesture {
    enum : unsigned {
        None = 0,
        PanningNavigationBar = 1u << 1,
        PanningCenterView = 1u << 2,
        BezelPanningCenterView = 1u << 3,
        Custom = 1u << 4,
        All = PanningNavigationBar | PanningCenterView | BezelPanningCenterView | Custom,
    };
};

// Where a pan or tap may close an open drawer.
struct CloseDrawerGesture {
    enum : unsigned {
        None = 0,
        PanningNavigationBar = 1u << 1,
        PanningCenterView = 1u << 2,
        BezelPanningCenterView = 1u << 3,
        TapNavigationBar = 1u << 4,
        TapCenterView = 1u << 5,
        PanningDrawerView = 1u << 6,
        Custom = 1u << 7,
        All = PanningNavigationBar | PanningCenterView | BezelPanningCenterView | TapNavigationBar | TapCenterView
            | PanningDrawerView | Custom,
    };
};

using DrawerCompletion = std::function<void(bool finished)>;

class DrawerController : public ViewController {
public:
    DrawerController(std::shared_ptr<ViewController> center, std::shared_ptr<ViewController> rightDrawer);
    ~DrawerController() override;

    std::string className() const override { return "DrawerController"; }
    DrawerController* asDrawerController() override { return this; }
    void loadView() override;

    std::shared_ptr<ViewController> centerViewController() const { return m_center; }
    void setCenterViewController(std::shared_ptr<ViewController> center);
    std::shared_ptr<ViewController> rightDrawerViewController() const { return m_right; }
    void setRightDrawerViewController(std::shared_ptr<ViewController> drawer);

    double maximumRightDrawerWidth() const { return m_maximumRightDrawerWidth; }
    void setMaximumRightDrawerWidth(double width);
    unsigned openDrawerGestureModeMask() const { return m_openDrawerGestureModeMask; }
    void setOpenDrawerGestureModeMask(unsigned value) { m_openDrawerGestureModeMask = value; }
    unsigned closeDrawerGestureModeMask() const { return m_closeDrawerGestureModeMask; }
    void setCloseDrawerGestureModeMask(unsigned value) { m_closeDrawerGestureModeMask = value; }

    DrawerSide openSide() const { return m_openSide; }
    // Only the right side has a drawer; asking for the left does nothing.
    void toggleDrawerSide(DrawerSide side, bool animated, DrawerCompletion completion = {});
    void openDrawerSide(DrawerSide side, bool animated, DrawerCompletion completion = {});
    void closeDrawer(bool animated, DrawerCompletion completion = {});

    // How far the centre is slid left now (0 closed, the drawer width open);
    // follows a pan while it tracks.
    double centerOffset() const { return m_offset; }

    // Touches that reach the centre or the drawer, in this controller's view coordinates.
    void panBegan(Point point, bool onDrawer);
    void panMoved(Point point);
    void panEnded(Point point);
    void panCancelled();

    // Edge band of the centre where a pan counts as a bezel pan.
    static constexpr double kBezelWidth = 20;
    // Moves shorter than this are taps.
    static constexpr double kTapSlop = 10;

protected:
    std::vector<std::shared_ptr<ViewController>> visibleChildren() const override;
    bool drivesAppearanceOf(const ViewController& child) const override;

private:
    unsigned m_closeDrawerGestureModeMask { CloseDrawerGesture::None };
    unsigned m_openDrawerGestureModeMask { OpenDrawerGesture::None };
    enum class Region { CenterView, NavigationBar, Bezel, Drawer };
    void layout();
    void setOffset(double offset);
    void install(const std::shared_ptr<ViewController>& controller);
    void settle(bool open, bool animated, DrawerCompletion completion);
    Region regionAt(Point point, bool onDrawer) const;

    std::shared_ptr<ViewController> m_center;
    std::shared_ptr<ViewController> m_right;
    std::shared_ptr<View> m_centerContainer;
    std::shared_ptr<View> m_drawerContainer;
    double m_maximumRightDrawerWidth { 280 };
    DrawerSide m_openSide { DrawerSide::None };
    double m_offset { 0 };
    foundation::TimerPtr m_animation;
    std::function<void()> m_pendingFinish;

    // Pan tracking.
    bool m_touching { false };
    bool m_tracking { false };
    Point m_start;
    double m_startOffset { 0 };
    Region m_region { Region::CenterView };
};

using DrawerControllerPtr = std::shared_ptr<DrawerController>;

} // namespace ui
