#pragma once
// The window at the root of the view tree: it holds the root controller's
// view, the views of presented controllers above it and overlays (pop-ups,
// alerts, the HUD, the launch cover) above those. Touches and keys enter here.

#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class ViewController;
class TouchDispatcher;

// The device screen, from the setting SCREEN ("320x568@2": points and scale).
struct Screen {
    Size size { 320, 568 };
    double scale { 2 };

    static Screen main();
    // Reads "WxH@S" (media::parseScreenSetting); 320x568@2 when malformed.
    static Screen parse(const std::string& text);
    Rect bounds() const { return { 0, 0, size.width, size.height }; }
    // The screen less the status bar.
    Rect applicationFrame() const { return { 0, kStatusBarHeight, size.width, size.height - kStatusBarHeight }; }
    Size pixelSize() const { return { size.width * scale, size.height * scale }; }

    static constexpr double kStatusBarHeight = 20;
};

class Window : public View {
public:
    Window();
    explicit Window(const Rect& frame);
    ~Window() override;

    std::string className() const override { return "Window"; }
    Window* asWindow() override { return this; }

    std::shared_ptr<ViewController> rootViewController() const { return m_root; }
    void setRootViewController(std::shared_ptr<ViewController> controller);

    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    static Window* keyWindow();
    // The first window made visible: overlays, alerts and the HUD go there.
    static Window* firstWindow();

    // Above the root and earlier presentations, below the overlays.
    void insertPresentedView(std::shared_ptr<View> view);
    // Above everything in the window (added later is higher).
    void addOverlay(std::shared_ptr<View> view);
    std::vector<std::shared_ptr<View>> overlays() const;

    // Controllers from the root to the top (navigation stacks, open drawers,
    // child pop-ups, presented screens), for the driver's stack listing.
    std::vector<std::shared_ptr<ViewController>> controllerStack() const;

    // Lays out what is marked first, so a touch finds the views where they are shown.
    View* hitTest(Point point) override;

    // Touch entry, in window coordinates (hit test, gestures, responder chain).
    // Returns whether a view took the touch. A touch that begins while a
    // screen transition runs (ScreenTransitions) is dropped; one down when a
    // transition begins, or whose view leaves the window, ends as cancelled.
    bool sendTouch(Touch::Phase phase, Point point);
    bool tap(Point point);
    // Keyboard entry: goes to the current first responder, if any, unless an
    // alert or action sheet shows (keyboardTarget() is then nullptr).
    View* keyboardTarget() const;
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void returnKey() override;
    void moveCaret(CaretMove move) override;

protected:
    void layoutSubviews() override;

private:
    bool isOverlay(const View* view) const;

    std::shared_ptr<ViewController> m_root;
    std::vector<std::weak_ptr<View>> m_overlays;
    std::unique_ptr<TouchDispatcher> m_touches;
    // ScreenTransitions::begun() when the current touch went down.
    unsigned long long m_transitionsAtTouch { 0 };
};

using WindowPtr = std::shared_ptr<Window>;

} // namespace ui
