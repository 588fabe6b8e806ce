#pragma once
// Delivers one finger's touches to a view tree: hit-tests where the finger
// goes down, offers the touch to the gesture recognizers of the hit view and
// its ancestors, and passes it to the hit view (which hands it up the
// responder chain unless it handles it). When a recognizer takes the touch
// over (a scroll view's drag, a tap), the hit view gets touchesCancelled.
// So does the hit view, or a recognizer, that has left the root's tree while
// the finger is down (code took its screen away): the touch ends cancelled
// for it, and a control there fires no action; what is still shown goes on.
//
// Points are in the root view's coordinates (the window's).

#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <optional>
#include <vector>

namespace ui {

class TouchDispatcher : private GestureArbiter {
public:
    explicit TouchDispatcher(std::shared_ptr<View> root);
    ~TouchDispatcher() override;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void setRoot(std::shared_ptr<View> root);

    // Timestamps come from the main run loop's clock.
    void touchBegan(Point location);
    void touchMoved(Point location);
    void touchEnded(Point location);
    void touchCancelled();

    // Down and up at one point.
    void tap(Point location);
    // Down at from, steps moves to to, up at to. With secondsPerStep > 0 on a
    // manual clock, the clock moves between the steps (so the drag has a speed).
    void drag(Point from, Point to, int steps = 10, double secondsPerStep = 0);

    bool isTouching() const { return m_session.has_value(); }
    // The view the current touch went down on.
    View* touchedView() const { return m_session ? m_session->view.get() : nullptr; }

    // A second tap within this time and distance counts as a repeat.
    static constexpr double kMultiTapInterval = 0.35;
    static constexpr double kMultiTapDistance = 20;

private:
    struct Session {
        std::shared_ptr<View> view;
        std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
        Touch touch;
        bool viewCancelled { false };
    };

    bool mayBegin(GestureRecognizer& recognizer) override;
    void didBegin(GestureRecognizer& recognizer) override;
    Touch makeTouch(Touch::Phase phase, Point location) const;
    // Cancels the session's view and recognizers that are no longer under the root.
    void cancelWhatLeft();
    void finish();
    static std::vector<std::shared_ptr<GestureRecognizer>> recognizersFor(View* hit, const Touch& touch);

    std::weak_ptr<View> m_root;
    std::optional<Session> m_session;
    double m_lastTapTime { -1e9 };
    Point m_lastTapLocation;
    int m_lastTapCount { 0 };
};

} // namespace ui
