/*
 * Tests gesture recognizers and button actions through a touch dispatcher rooted at a 320 by 568
 * view with a 200 by 200 TouchLog child. Recorder keeps each recognizer state seen in a callback
 * and counts button taps. TouchLog writes one letter per touch phase, so "BC" means the view saw a
 * touch begin and then lost it to a recognizer. advance() moves the test clock for the long press.
 * Later tests cover which of two recognizers wins, a button under a tap recognizer, targets that
 * have been freed, and a view that names itself as target.
 */
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Views/TouchDispatcher.h"
#include "Tests/Support/PlatformTest.h"

#include <vector>

namespace {

using namespace ui;

struct Recorder {
    std::vector<GestureRecognizerState> states;
    int taps { 0 };
    // Reads the state at callback time, so a tap records a single Ended.
    void onGesture(GestureRecognizer* g) { states.push_back(g->state()); }
    void onTap() { ++taps; }
};

// A view that writes down the touches it gets.
class TouchLog : public View {
public:
    using View::View;
    std::string log;
    // B, M, E and C stand for began, moved, ended and cancelled.
    void touchesBegan(const Touch&) override { log += "B"; }
    void touchesMoved(const Touch&) override { log += "M"; }
    void touchesEnded(const Touch&) override { log += "E"; }
    void touchesCancelled(const Touch&) override { log += "C"; }
};

class GestureTest : public testsupport::PlatformTest {
protected:
    std::shared_ptr<View> root = make<View>(Rect { 0, 0, 320, 568 });
    std::shared_ptr<TouchLog> target = make<TouchLog>(Rect { 0, 0, 200, 200 });
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    TouchDispatcher touches { root };

    void SetUp() override
    {
        PlatformTest::SetUp();
        root->addSubview(target);
    }
};

TEST_F(GestureTest, TapRecognizesAndCancelsTheViewsTouches)
{
    auto tap = std::make_shared<TapGestureRecognizer>(recorder, &Recorder::onGesture);
    target->addGestureRecognizer(tap);
    touches.tap({ 50, 50 });
    EXPECT_EQ(recorder->states, std::vector { GestureRecognizerState::Ended });
    // The recognizer's success cancels the touch that the view had already begun.
    EXPECT_EQ(target->log, "BC");
    EXPECT_EQ(tap->state(), GestureRecognizerState::Possible); // reset for the next touch
}

TEST_F(GestureTest, TapFailsWhenTheFingerMovesAway)
{
    auto tap = std::make_shared<TapGestureRecognizer>(recorder, &Recorder::onGesture);
    target->addGestureRecognizer(tap);
    // A 40-point move in 4 steps fails the tap, and the view gets every phase uncancelled: B, four
    // M and E.
    touches.drag({ 50, 50 }, { 90, 50 }, 4);
    EXPECT_TRUE(recorder->states.empty());
    EXPECT_EQ(target->log, "BMMMME");
}

TEST_F(GestureTest, LongPressBeginsAfterItsDurationOnTheClock)
{
    auto press = std::make_shared<LongPressGestureRecognizer>(recorder, &Recorder::onGesture);
    press->setMinimumPressDuration(1.0);
    target->addGestureRecognizer(press);
    touches.touchBegan({ 50, 50 });
    // 0.9 s is still under the 1.0 s minimum. The next 0.2 s crosses it, and Began fires while the
    // finger is still down.
    advance(0.9);
    EXPECT_TRUE(recorder->states.empty());
    advance(0.2);
    EXPECT_EQ(recorder->states, std::vector { GestureRecognizerState::Began });
    EXPECT_EQ(target->log, "BC");
    touches.touchEnded({ 50, 50 });
    EXPECT_EQ(recorder->states, (std::vector { GestureRecognizerState::Began, GestureRecognizerState::Ended }));
}

TEST_F(GestureTest, LongPressReleasedEarlyNeverFires)
{
    auto press = std::make_shared<LongPressGestureRecognizer>(recorder, &Recorder::onGesture);
    target->addGestureRecognizer(press);
    touches.touchBegan({ 50, 50 });
    advance(0.3);
    touches.touchEnded({ 50, 50 });
    // The long wait after an early release shows that no pending timer fires later.
    advance(5);
    EXPECT_TRUE(recorder->states.empty());
    EXPECT_EQ(target->log, "BE");
}

TEST_F(GestureTest, PanReportsTranslationAndVelocity)
{
    struct PanWatcher {
        std::vector<Point> translations;
        Point velocity;
        void onPan(PanGestureRecognizer& pan)
        {
            translations.push_back(pan.translationInView(pan.view()));
            velocity = pan.velocityInView(pan.view());
        }
    };
    auto watcher = std::make_shared<PanWatcher>();
    auto pan = std::make_shared<PanGestureRecognizer>(watcher, &PanWatcher::onPan);
    target->addGestureRecognizer(pan);
    touches.drag({ 20, 20 }, { 100, 60 }, 4, 0.1); // 20 points x, 10 points y per 0.1 s
    ASSERT_EQ(watcher->translations.size(), 5u); // Began at the first step, Changed three times, Ended
    // The first callback already carries one step of movement, 20 by 10.
    EXPECT_EQ(watcher->translations.front(), (Point { 20, 10 }));
    EXPECT_EQ(watcher->translations.back(), (Point { 80, 40 }));
    // 20 points per 0.1 s is 200 points per second, and 10 points per 0.1 s is 100.
    EXPECT_NEAR(watcher->velocity.x, 200, 1e-3);
    EXPECT_NEAR(watcher->velocity.y, 100, 1e-3);
    EXPECT_EQ(target->log, "BC");
}

TEST_F(GestureTest, SwipeRecognizesOnlyItsDirection)
{
    auto swipe = std::make_shared<SwipeGestureRecognizer>(recorder, &Recorder::onGesture);
    swipe->setDirection(SwipeDirectionLeft);
    target->addGestureRecognizer(swipe);
    // A rightward drag does not fit a left-only swipe.
    touches.drag({ 150, 100 }, { 190, 100 }, 4);
    EXPECT_TRUE(recorder->states.empty());
    // 100 points left with a 10-point vertical drift still counts as a left swipe.
    touches.drag({ 150, 100 }, { 50, 110 }, 4);
    EXPECT_EQ(recorder->states, std::vector { GestureRecognizerState::Ended });
}

TEST_F(GestureTest, OnlyOneRecognizerWinsUnlessADelegateAllowsBoth)
{
    struct Together : GestureRecognizerDelegate {
        bool allow { false };
        bool shouldRecognizeSimultaneouslyWithGestureRecognizer(GestureRecognizer&, GestureRecognizer&) override { return allow; }
    };
    auto inner = std::make_shared<PanGestureRecognizer>(recorder, &Recorder::onGesture);
    auto outerRecorder = std::make_shared<Recorder>();
    auto outer = std::make_shared<PanGestureRecognizer>(outerRecorder, &Recorder::onGesture);
    target->addGestureRecognizer(inner);
    root->addGestureRecognizer(outer);
    touches.drag({ 20, 20 }, { 100, 20 }, 4);
    // Without a delegate, the recognizer on the deeper view wins and the one on the root gets
    // nothing.
    EXPECT_FALSE(recorder->states.empty());
    EXPECT_TRUE(outerRecorder->states.empty());

    auto together = std::make_shared<Together>();
    together->allow = true;
    // A delegate on the outer recognizer alone is enough for both to recognize.
    outer->setDelegate(together);
    recorder->states.clear();
    touches.drag({ 20, 20 }, { 100, 20 }, 4);
    EXPECT_FALSE(recorder->states.empty());
    EXPECT_FALSE(outerRecorder->states.empty());
}

TEST_F(GestureTest, AButtonKeepsItsTapFromATapRecognizerAbove)
{
    auto button = make<Button>(Rect { 10, 10, 80, 40 });
    button->addTarget(recorder, &Recorder::onTap, ControlEvents::TouchUpInside);
    target->addSubview(button);
    auto tapRecorder = std::make_shared<Recorder>();
    target->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(tapRecorder, &Recorder::onGesture));
    // 50, 30 is inside the button (10..90 by 10..50), so the button takes the tap and the
    // recognizer on its parent does not.
    touches.tap({ 50, 30 });
    EXPECT_EQ(recorder->taps, 1);
    EXPECT_TRUE(tapRecorder->states.empty());
    // 150, 150 is outside the button but inside target, so the tap recognizer gets this one.
    touches.tap({ 150, 150 });
    EXPECT_EQ(tapRecorder->states.size(), 1u);
}

TEST_F(GestureTest, ButtonSendsTouchUpInsideOnlyWhenReleasedInside)
{
    auto button = make<Button>(Rect { 10, 10, 80, 40 });
    button->addTarget(recorder, &Recorder::onTap, ControlEvents::TouchUpInside);
    root->addSubview(button);
    touches.touchBegan({ 50, 30 });
    EXPECT_TRUE(button->isHighlighted());
    touches.touchEnded({ 50, 30 });
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(recorder->taps, 1);
    // The finger ends at 300, 300, outside the button, so no TouchUpInside is sent.
    touches.drag({ 50, 30 }, { 300, 300 }, 3);
    EXPECT_EQ(recorder->taps, 1);
}

TEST_F(GestureTest, ActionsOfAGoneTargetAreSkipped)
{
    auto button = make<Button>(Rect { 10, 10, 80, 40 });
    root->addSubview(button);
    auto gone = std::make_shared<Recorder>();
    button->addTarget(gone, &Recorder::onTap, ControlEvents::TouchUpInside);
    EXPECT_TRUE(button->hasActions(ControlEvents::TouchUpInside));
    // Freeing the only owner of the target drops its action, as hasActions shows.
    gone.reset();
    EXPECT_FALSE(button->hasActions(ControlEvents::TouchUpInside));
    touches.tap({ 50, 30 }); // must not call into freed memory
}

TEST_F(GestureTest, AViewNamedAsTargetInItsConstructorIsCalled)
{
    class SelfTarget : public View {
    public:
        int closes { 0 };
        std::shared_ptr<Button> close = make<Button>(Rect { 0, 0, 40, 40 });
        SelfTarget() : View(Rect { 0, 0, 100, 100 })
        {
            addSubview(close);
            // The view registers itself by raw pointer while it is being built, before make<> has
            // returned it.
            close->addTarget(this, &SelfTarget::closeClicked, ControlEvents::TouchUpInside);
        }
        // This action takes the sending button as its argument, unlike Recorder::onTap.
        void closeClicked(Button*) { ++closes; }
    };
    auto view = make<SelfTarget>();
    root->addSubview(view);
    touches.tap({ 20, 20 });
    EXPECT_EQ(view->closes, 1);
}

} // namespace
