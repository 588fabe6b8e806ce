#pragma once
// The view tree: geometry, appearance, identity and input. Parents own their
// subviews; the superview link is a plain back-pointer kept by the parent.
//
// Geometry follows the platform: a view's frame is derived from its center,
// its bounds size and its scale transform; bounds.origin is the scroll offset
// of its content.

#include "Platform/Media/Image.h"
#include "Platform/UI/Views/Animation.h"
#include "Platform/UI/Views/Color.h"
#include "Platform/UI/Views/Drawing.h"
#include "Platform/UI/Views/Geometry.h"
#include "Platform/UI/Views/Layer.h"
#include "Platform/UI/Views/TargetAction.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class GestureRecognizer;
class ViewController;
class Window;

enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center, Top, Bottom, Left, Right, TopLeft };
// The editing keys that move a text's caret: one character back or on, the
// start or the end of the text.
enum class CaretMove { Left, Right, Home, End };

// One finger's touch as the window delivers it.
struct Touch {
    enum class Phase { Began, Moved, Ended, Cancelled };
    Phase phase { Phase::Began };
    Point windowLocation;
    double timestamp { 0 };
    int tapCount { 1 };
};

class View : public std::enable_shared_from_this<View>, public Lifetime {
public:
    View();
    explicit View(const Rect& frame);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Block animations: changes() sets the final values now; completion(true)
    // runs after delay + duration on the run loop's clock.
    static void animate(double duration, const std::function<void()>& changes, AnimationCompletion completion = {});
    static void animate(double duration, double delay, AnimationOptions options, const std::function<void()>& changes,
                        AnimationCompletion completion = {});
    // A spring: damping ratio 0..1 and initial velocity shape the display only.
    static void animateWithSpring(double duration, double delay, double dampingRatio, double initialVelocity,
                                  AnimationOptions options, const std::function<void()>& changes,
                                  AnimationCompletion completion = {});

    // The class name that the tree dump and the driver print.
    virtual std::string className() const { return "View"; }
    // The text, title or placeholder a view shows (the driver taps by it).
    virtual std::string displayText() const { return {}; }
    // The picture a view shows (the driver taps "picture:NAME").
    virtual std::string displayPictureName() const { return {}; }

    // The view's own content, above its background and below its subviews.
    virtual void draw(DrawList& /*list*/) const {}

    // Geometry.
    Rect frame() const;
    virtual void setFrame(const Rect& frame);
    Rect bounds() const { return m_bounds; }
    virtual void setBounds(const Rect& bounds);
    Point center() const { return m_center; }
    void setCenter(Point center);
    Transform transform() const { return m_transform; }
    void setTransform(Transform transform);
    // Subclasses lay out their children here. A view is marked with
    // setNeedsLayout (a changed size or property marks it too), and its window
    // lays out everything marked once, before it paints or hit-tests, so many
    // changes cost one layout. layoutIfNeeded lays out this view's marked
    // subtree now, for code that reads the geometry before the next frame.
    virtual void layoutSubviews() {}
    void setNeedsLayout();
    bool needsLayout() const { return m_needsLayout; }
    // Returns how many views it laid out (0 when nothing was marked).
    int layoutIfNeeded();
    // Marks the view to be painted again; the window shows the change in its next frame.
    void setNeedsDisplay();
    bool needsDisplay() const { return m_needsDisplay; }
    // Whether this view or one below it is marked for layout or display.
    bool subtreeNeedsLayout() const { return m_needsLayout || m_descendantNeedsLayout; }
    bool subtreeNeedsDisplay() const { return m_needsDisplay || m_descendantNeedsDisplay; }
    // The painter's acknowledgement: the subtree as marked is on screen.
    void didDisplaySubtree();
    // Laid-out views and top-level passes since the process started, for
    // benchmarks and tests that check layout runs once however much changed.
    struct LayoutCounts {
        long passes { 0 };
        long views { 0 };
    };
    static LayoutCounts layoutCounts();
    virtual Size sizeThatFits(Size size) const { return size; }
    void sizeToFit();

    // Hierarchy.
    View* superview() const { return m_superview; }
    std::shared_ptr<View> superviewPtr() const;
    const std::vector<std::shared_ptr<View>>& subviews() const { return m_subviews; }
    void addSubview(std::shared_ptr<View> view);
    void insertSubview(std::shared_ptr<View> view, size_t index);
    void insertSubviewBelow(std::shared_ptr<View> view, const View* sibling);
    void insertSubviewAbove(std::shared_ptr<View> view, const View* sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    bool isDescendantOf(const View* ancestor) const;
    // The window at the root of this view's tree, if any.
    Window* window() const;
    // Overridden by Window only.
    virtual Window* asWindow() { return nullptr; }
    virtual void willMoveToWindow(Window* /*newWindow*/) {}
    virtual void didMoveToWindow() {}
    virtual void didMoveToSuperview() {}
    virtual void didAddSubview(View* /*subview*/) {}

    // Appearance. Each setter marks the view for display.
    Color backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(Color color);
    // A colour made from a pattern picture, painted instead of the background colour.
    const media::ImagePtr& backgroundPattern() const { return m_backgroundPattern; }
    void setBackgroundPattern(media::ImagePtr pattern);
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    bool clipsToBounds() const { return m_clipsToBounds; }
    void setClipsToBounds(bool clips);
    bool isOpaque() const { return m_opaque; }
    void setOpaque(bool opaque);
    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode mode);
    Color tintColor() const { return m_tintColor; }
    void setTintColor(Color color);
    // Corners, border, shadow and layer animations; their setters mark this view for display.
    Layer& layer() { return m_layer; }
    const Layer& layer() const { return m_layer; }

    // Identity and input.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled) { m_userInteractionEnabled = enabled; }
    bool isMultipleTouchEnabled() const { return m_multipleTouchEnabled; }
    void setMultipleTouchEnabled(bool enabled) { m_multipleTouchEnabled = enabled; }
    View* viewWithTag(int tag);
    // The deepest visible, interactive view containing the point (in this view's coordinates).
    virtual View* hitTest(Point point);
    virtual bool pointInside(Point point) const;

    // Coordinate conversion; nullptr stands for the window (root) coordinates.
    Point convertPointToView(Point point, const View* view) const;
    Point convertPointFromView(Point point, const View* view) const;
    Rect convertRectToView(const Rect& rect, const View* view) const;
    Rect convertRectFromView(const Rect& rect, const View* view) const;

    // Touches: the default passes them on to the superview.
    virtual void touchesBegan(const Touch& touch);
    virtual void touchesMoved(const Touch& touch);
    virtual void touchesEnded(const Touch& touch);
    virtual void touchesCancelled(const Touch& touch);

    // Gesture recognizers attached to this view.
    void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return m_gestureRecognizers; }

    // Keyboard input for views that take it (text fields, text views, search bars).
    virtual bool canBecomeFirstResponder() const { return false; }
    bool becomeFirstResponder();
    // False, keeping the first responder, when shouldResignFirstResponder refuses.
    bool resignFirstResponder();
    bool isFirstResponder() const;
    // The one view that takes keyboard input now (there is one key window).
    static std::shared_ptr<View> currentFirstResponder();
    virtual void didBecomeFirstResponder() {}
    // Asked before this view stops being first responder. A forced ending
    // (endEditing(true), leaving the window) still asks, for the answer's side
    // effects, but goes ahead whatever the answer.
    virtual bool shouldResignFirstResponder(bool /*forced*/) { return true; }
    virtual void didResignFirstResponder() {}
    virtual void insertText(const std::string& /*text*/) {}
    virtual void deleteBackward() {}
    virtual void returnKey() {}
    virtual void moveCaret(CaretMove /*move*/) {}
    // An alert or an action sheet: while one shows, the phone's keyboard is
    // down, so the window's keys type into nothing behind it.
    virtual bool holdsKeyboardAway() const { return false; }
    // Ends editing in this view or any subview (endEditing:); without force the
    // first responder may refuse.
    bool endEditing(bool force = true);

    // Visible on screen: not hidden, alpha above 0.01, and so are its ancestors.
    bool isVisibleInTree() const;

protected:
    // A setter's common part: false when the value is already set; otherwise
    // it is stored and the view marked for display (a caller whose change also
    // moves or resizes something marks layout too).
    template<class T, class U>
    bool changeProperty(T& field, U&& value)
    {
        if (field == value)
            return false;
        field = std::forward<U>(value);
        setNeedsDisplay();
        return true;
    }
    // Point in the superview's coordinates to this view's, and back.
    Point pointFromSuperview(Point p) const;
    Point pointToSuperview(Point p) const;
    virtual void notifyWindowChange(Window* oldWindow, Window* newWindow);

private:
    friend class ViewController;
    void attach(std::shared_ptr<View> view, size_t index);
    bool resign(bool forced);
    void markAncestorsForLayout();
    void markAncestorsForDisplay();
    void layoutSubtree(int& laidOut);

    // The controller whose root view this is; told when the view enters or leaves a window.
    ViewController* m_owner { nullptr };
    std::weak_ptr<void> m_ownerLife;

    Color m_backgroundColor { Color::clear() };
    media::ImagePtr m_backgroundPattern;
    double m_alpha { 1.0 };
    bool m_hidden { false };
    bool m_clipsToBounds { false };
    bool m_opaque { false };
    ContentMode m_contentMode { ContentMode::ScaleToFill };
    Color m_tintColor { Color::rgba(0, 0.478, 1, 1) };
    Layer m_layer;
    int m_tag { 0 };
    bool m_userInteractionEnabled { true };
    bool m_multipleTouchEnabled { false };

    bool m_needsLayout { false };
    bool m_descendantNeedsLayout { false };
    bool m_inLayout { false };
    bool m_needsDisplay { true };
    bool m_descendantNeedsDisplay { false };

    Rect m_bounds;
    Point m_center;
    Transform m_transform;
    View* m_superview { nullptr };
    std::vector<std::shared_ptr<View>> m_subviews;
    std::vector<std::shared_ptr<GestureRecognizer>> m_gestureRecognizers;
};

using ViewPtr = std::shared_ptr<View>;

// Where a touch is, in a view's own coordinates.
inline Point locationInView(const Touch& touch, const View* view)
{
    return view ? view->convertPointFromView(touch.windowLocation, nullptr) : touch.windowLocation;
}

// Makes a view of type T with the given constructor arguments.
template<class T, class... Args>
std::shared_ptr<T> make(Args&&... args)
{
    return std::make_shared<T>(std::forward<Args>(args)...);
}

} // namespace ui
