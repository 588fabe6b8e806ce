/*
 * Keeps one process-wide keyboard state and moves it between shown and hidden, posting a will and
 * a did notification with begin and end frames for each move. show sizes the keyboard from the
 * input view's height, or kHeight, plus the accessory's height. It then replaces whatever overlays
 * were shown with the accessory, a fresh KeyboardPanel and the input view, in that order from
 * bottom to top, on the first window. hide takes those overlays away and slides the frame just
 * below the screen. The state holds only weak references, so the views live only as long as
 * something else owns them.
 */
#include "Platform/UI/Views/Keyboard.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Views/KeyboardPanel.h"
#include "Platform/UI/Views/Window.h"

namespace ui {

namespace {

// Held once for the process through state(); frame keeps the last end frame even while hidden, so
// frame() answers where the keyboard was.
struct KeyboardState {
    bool visible { false };
    Rect frame;
    std::weak_ptr<View> inputView;
    std::weak_ptr<View> accessoryView;
    // Where the keys are; under an input view too, since a picker draws only
    // its rows, and what lies behind the keyboard must not show through them.
    std::weak_ptr<View> panel;
};

KeyboardState& state()
{
    // A function-local static, built on first use.
    static KeyboardState keyboard;
    return keyboard;
}

foundation::Json rectJson(const Rect& r)
{
    // Frames travel in the notification as an array in the order x, y, width, height.
    return foundation::Json::array({ r.x(), r.y(), r.width(), r.height() });
}

void post(const char* name, const Rect& begin, const Rect& end)
{
    foundation::Json info = {
        { Keyboard::kFrameBeginUserInfoKey, rectJson(begin) },
        { Keyboard::kFrameEndUserInfoKey, rectJson(end) },
        { Keyboard::kAnimationDurationUserInfoKey, Keyboard::kAnimationDuration },
    };
    // Posted with no sender object; observers read the frames and duration from the info.
    foundation::NotificationCenter::defaultCenter().postNotification(name, nullptr, std::move(info));
}

// Each view still alive leaves its superview, then all three references are cleared; with nothing
// shown this does nothing.
void removeStandIns(KeyboardState& keyboard)
{
    if (auto v = keyboard.inputView.lock())
        v->removeFromSuperview();
    if (auto v = keyboard.accessoryView.lock())
        v->removeFromSuperview();
    if (auto v = keyboard.panel.lock())
        v->removeFromSuperview();
    keyboard.panel.reset();
    keyboard.inputView.reset();
    keyboard.accessoryView.reset();
}

} // namespace

void Keyboard::show(std::shared_ptr<View> inputView, std::shared_ptr<View> accessoryView)
{
    auto& keyboard = state();
    const Screen screen = Screen::main();
    // Example: no input view, a 44-point accessory on a 480-point-high screen gives height 216 +
    // 44 = 260 and an end frame at y 220.
    const double keysHeight = inputView ? inputView->frame().height() : kHeight;
    const double accessoryHeight = accessoryView ? accessoryView->frame().height() : 0;
    const double height = keysHeight + accessoryHeight;
    const Rect end { 0, screen.size.height - height, screen.size.width, height };
    // When already shown, the move starts from the current frame, so a second show with a
    // different accessory reports old to new; otherwise it starts just below the screen.
    const Rect begin = keyboard.visible ? keyboard.frame : Rect { 0, screen.size.height, screen.size.width, height };

    // The old overlays go first so repeated shows never stack panels or accessories.
    removeStandIns(keyboard);
    // Without a window no views are shown, but the state and the notifications still change.
    if (Window* window = Window::firstWindow()) {
        if (accessoryView) {
            accessoryView->setFrame({ 0, end.y(), end.width(), accessoryHeight });
            window->addOverlay(accessoryView);
            keyboard.accessoryView = accessoryView;
        }
        // The keys sit directly under the accessory, filling the rest of the end frame.
        const Rect keys { 0, end.y() + accessoryHeight, end.width(), keysHeight };
        // The panel is added before the input view, so the input view lies on top of it.
        auto panel = make<KeyboardPanel>(keys);
        window->addOverlay(panel);
        keyboard.panel = panel;
        if (inputView) {
            inputView->setFrame(keys);
            window->addOverlay(inputView);
            keyboard.inputView = inputView;
        }
    }
    keyboard.visible = true;
    keyboard.frame = end;
    // Both notifications are posted at once; nothing animates between them.
    post(kWillShowNotification, begin, end);
    post(kDidShowNotification, begin, end);
}

void Keyboard::hide()
{
    auto& keyboard = state();
    // Hiding a hidden keyboard posts nothing.
    if (!keyboard.visible)
        return;
    const Rect begin = keyboard.frame;
    // Only y changes: the frame keeps its size and moves to the screen's bottom edge.
    const Rect end { begin.x(), Screen::main().size.height, begin.width(), begin.height() };
    removeStandIns(keyboard);
    keyboard.visible = false;
    keyboard.frame = end;
    post(kWillHideNotification, begin, end);
    post(kDidHideNotification, begin, end);
}

bool Keyboard::isVisible()
{
    return state().visible;
}

Rect Keyboard::frame()
{
    return state().frame;
}

} // namespace ui
