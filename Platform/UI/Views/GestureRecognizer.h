#pragma once
// Gesture recognizers: a state machine fed with the touches of the view they
// are attached to (and of its subviews), sending target-actions as their
// state moves. Tap, long press, pan and swipe.
//
// The TouchDispatcher feeds them and arbitrates: once one recognizer begins,
// the others of the same touch fail (unless a delegate lets them run
// together) and, with cancelsTouchesInView, the touched view gets
// touchesCancelled.

#include "Platform/Foundation/Timer.h"
#include "Platform/UI/Views/Geometry.h"
#include "Platform/UI/Views/TargetAction.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

enum class GestureRecognizerState { Possible, Began, Changed, Ended, Cancelled, Failed };

class GestureRecognizer;

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
    virtual bool shouldReceiveTouch(GestureRecognizer&, const Touch&) { return true; }
    virtual bool shouldRecognizeSimultaneouslyWithGestureRecognizer(GestureRecognizer&, GestureRecognizer&) { return false; }
};

// The party that runs one touch sequence and decides between recognizers.
class GestureArbiter {
public:
    virtual ~GestureArbiter() = default;
    virtual bool mayBegin(GestureRecognizer& recognizer) = 0;
    virtual void didBegin(GestureRecognizer& recognizer) = 0;
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer>, public Lifetime {
public:
    using State = GestureRecognizerState;
    static constexpr State Recognized = State::Ended;

    GestureRecognizer() = default;
    template<class T, class Method>
    GestureRecognizer(T&& target, Method action)
    {
        addTarget(std::forward<T>(target), action);
    }
    virtual ~GestureRecognizer();
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    virtual std::string className() const { return "GestureRecognizer"; }

    template<class T, class Method>
    void addTarget(T* target, Method action) { m_actions.emplace_back(target, action); }
    template<class T, class Method>
    void addTarget(const std::shared_ptr<T>& target, Method action) { m_actions.emplace_back(target, action); }
    void removeTarget(const void* target);

    State state() const { return m_state; }
    View* view() const { return m_view; }
    Point locationInView(const View* view) const;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool value) { m_enabled = value; }
    bool cancelsTouchesInView() const { return m_cancelsTouchesInView; }
    void setCancelsTouchesInView(bool value) { m_cancelsTouchesInView = value; }
    GestureRecognizerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(WeakRef<GestureRecognizerDelegate> delegate) { m_delegate = std::move(delegate); }

    // Driven by the dispatcher.
    virtual void touchesBegan(const Touch& touch);
    virtual void touchesMoved(const Touch& touch);
    virtual void touchesEnded(const Touch& touch);
    virtual void touchesCancelled(const Touch& touch);
    // Back to Possible at the end of a touch sequence.
    virtual void reset();
    // Another recognizer won: Possible fails, a running gesture is cancelled.
    void fail();
    void setArbiter(GestureArbiter* arbiter) { m_arbiter = arbiter; }
    void setView(View* view) { m_view = view; }

    bool isRunning() const { return m_state == State::Began || m_state == State::Changed; }
    bool hasRecognized() const { return m_state == State::Began || m_state == State::Changed || m_state == State::Ended; }
    bool isFinished() const { return m_state == State::Ended || m_state == State::Cancelled || m_state == State::Failed; }

    static bool canRunTogether(GestureRecognizer& a, GestureRecognizer& b);

protected:
    // Moves the state and sends the actions. Leaving Possible for Began or
    // Ended asks the delegate and the arbiter first; a refusal fails it.
    void setState(State state);
    // Whether the recognizer may leave Possible; subclasses add their own checks.
    virtual bool shouldBegin();
    const Touch& firstTouch() const { return m_firstTouch; }
    const Touch& lastTouch() const { return m_lastTouch; }
    double distanceFromStart(const Touch& touch) const;

private:
    bool m_enabled { true };
    WeakRef<GestureRecognizerDelegate> m_delegate;
    bool m_cancelsTouchesInView { true };
    void sendActions();

    State m_state { State::Possible };
    View* m_view { nullptr };
    GestureArbiter* m_arbiter { nullptr };
    Touch m_firstTouch;
    Touch m_lastTouch;
    std::vector<TargetAction<GestureRecognizer>> m_actions;
};

// A tap: the finger lifts close to where it went down.
class TapGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    std::string className() const override { return "TapGestureRecognizer"; }
    int numberOfTapsRequired() const { return m_numberOfTapsRequired; }
    void setNumberOfTapsRequired(int value) { m_numberOfTapsRequired = value; }
    int numberOfTouchesRequired() const { return m_numberOfTouchesRequired; }
    void setNumberOfTouchesRequired(int value) { m_numberOfTouchesRequired = value; }
    double allowableMovement() const { return m_allowableMovement; }
    void setAllowableMovement(double value) { m_allowableMovement = value; }

    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
private:
    double m_allowableMovement { 10 };
    int m_numberOfTouchesRequired { 1 };
    int m_numberOfTapsRequired { 1 };
};

// A press held still for minimumPressDuration (on the run loop's clock).
class LongPressGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    ~LongPressGestureRecognizer() override;
    std::string className() const override { return "LongPressGestureRecognizer"; }
    double minimumPressDuration() const { return m_minimumPressDuration; }
    void setMinimumPressDuration(double value) { m_minimumPressDuration = value; }
    double allowableMovement() const { return m_allowableMovement; }
    void setAllowableMovement(double value) { m_allowableMovement = value; }

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;
    void reset() override;

private:
    double m_allowableMovement { 10 };
    double m_minimumPressDuration { 0.5 };
    foundation::TimerPtr m_timer;
};

// A drag: begins once the finger has moved 10 points.
class PanGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    std::string className() const override { return "PanGestureRecognizer"; }
    static constexpr double kHysteresis = 10;

    // In points, from where the finger went down (or the last setTranslation).
    Point translationInView(const View* view) const;
    void setTranslation(Point translation, const View* view);
    // Points per second over the last move; 0 when no time passed.
    Point velocityInView(const View* view) const;

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;
    void reset() override;

private:
    Point m_translationBase;
    Touch m_previousTouch;
    Point m_velocity;
};

enum SwipeDirection : unsigned {
    SwipeDirectionRight = 1 << 0,
    SwipeDirectionLeft = 1 << 1,
    SwipeDirectionUp = 1 << 2,
    SwipeDirectionDown = 1 << 3,
};

// A quick stroke in one of the allowed directions.
class SwipeGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    std::string className() const override { return "SwipeGestureRecognizer"; }
    static constexpr double kMinimumDistance = 50;
    unsigned direction() const { return m_direction; }
    void setDirection(unsigned value) { m_direction = value; }

    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
private:
    unsigned m_direction { SwipeDirectionRight };
};

} // namespace ui
