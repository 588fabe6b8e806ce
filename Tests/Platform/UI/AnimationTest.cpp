/*
 * Checks that view animations set the model value at once while their completions wait for the
 * fixture's clock, and that layer animations are sampled by time without changing the model. Each
 * test builds views with make, schedules animations, then moves time with advance and checks which
 * completions have run. Layer animations are read directly through valueAt, against loop().now()
 * or against plain times.
 */
#include "Platform/UI/Views/View.h"
#include "Tests/Support/PlatformTest.h"

#include <string>

namespace {

using namespace ui;

class AnimationTest : public testsupport::PlatformTest {};

TEST_F(AnimationTest, BounceChainEndsAtScaleOneWithCompletionsInOrder)
{
    auto panel = make<View>(Rect { 30, 100, 260, 300 });
    std::string steps;
    panel->setTransform(Transform::scale(0.05));
    // Each completion starts the next animation, so the due times add up: 0.2, then 0.15 more,
    // then 0.15 more.
    View::animate(0.2, [&] { panel->setTransform(Transform::scale(1.1)); }, [&](bool) {
        steps += "1";
        EXPECT_EQ(panel->transform(), Transform::scale(1.1));
        View::animate(0.15, [&] { panel->setTransform(Transform::scale(0.9)); }, [&](bool) {
            steps += "2";
            View::animate(0.15, [&] { panel->setTransform(Transform::scale(1.0)); }, [&](bool finished) {
                steps += finished ? "3" : "x";
            });
        });
    });
    // The model value is final at once; the completion waits for the clock.
    EXPECT_EQ(panel->transform(), Transform::scale(1.1));
    // At 0.19 the first 0.2-second animation is still running; 0.02 more brings time to 0.21, past
    // its end, so only the first completion has run.
    advance(0.19);
    EXPECT_EQ(steps, "");
    advance(0.02);
    EXPECT_EQ(steps, "1");
    // The second animation began when the first completion ran, about 0.21 in; 0.15 more reaches
    // 0.36, past its end, so step 2 runs and starts the third animation.
    advance(0.15);
    EXPECT_EQ(steps, "12");
    EXPECT_EQ(panel->transform(), Transform::scale(1.0)); // the last step's value is set when it starts
    // The third completion gets finished as true, so it appends "3" rather than "x".
    advance(0.15);
    EXPECT_EQ(steps, "123");
    EXPECT_EQ(panel->transform(), Transform::scale(1.0));
    // Changing the scale transform leaves the frame exactly as it was made.
    EXPECT_EQ(panel->frame(), (Rect { 30, 100, 260, 300 }));
}

TEST_F(AnimationTest, DelayPostponesOnlyTheCompletion)
{
    auto view = make<View>(Rect { 0, 0, 10, 10 });
    bool done = false;
    // The completion is due only after both times, 0.3 and 1.0, have passed (1.3), so 1.2 is too
    // early and 1.4 is past it; the alpha already reads 0 before any time passes.
    View::animate(0.3, 1.0, AnimationOptions::CurveEaseOut, [&] { view->setAlpha(0); }, [&](bool) { done = true; });
    EXPECT_EQ(view->alpha(), 0);
    advance(1.2);
    EXPECT_FALSE(done);
    advance(0.2);
    EXPECT_TRUE(done);
}

TEST_F(AnimationTest, SpringCompletesAfterItsDuration)
{
    auto view = make<View>(Rect { 0, 0, 10, 10 });
    int done = 0;
    // The completion has not run at 0.4 and has run at 0.6, so it follows the 0.5 given first.
    View::animateWithSpring(0.5, 0, 0.4, 1, AnimationOptions::None, [&] { view->setCenter({ 100, 100 }); },
                            [&](bool) { ++done; });
    EXPECT_EQ(view->center(), (Point { 100, 100 }));
    advance(0.4);
    EXPECT_EQ(done, 0);
    advance(0.2);
    EXPECT_EQ(done, 1);
}

TEST_F(AnimationTest, KeyedRepeatingLayerAnimationIsAddedAndRemovedByKey)
{
    auto tile = make<View>(Rect { 0, 0, 72, 72 });
    auto shake = BasicAnimation::withKeyPath("transform.rotation");
    shake.fromValue = -0.05;
    shake.toValue = 0.05;
    shake.duration = 0.1;
    shake.autoreverses = true;
    shake.repeatCount = BasicAnimation::kForever;
    // The animation is stored under the key "rotation"; animationForKey returns a pointer to the
    // running copy, or null once it is removed.
    tile->layer().addAnimation(shake, "rotation");
    const BasicAnimation* running = tile->layer().animationForKey("rotation");
    ASSERT_NE(running, nullptr);
    const double start = loop().now();
    // With autoreverse, the value goes from -0.05 at the start to 0.05 at 0.1, then back; at 0.15
    // it is halfway back, between 0.05 and -0.05, which is 0.0.
    EXPECT_NEAR(*running->valueAt(start), -0.05, 1e-5);
    EXPECT_NEAR(*running->valueAt(start + 0.1), 0.05, 1e-5);
    EXPECT_NEAR(*running->valueAt(start + 0.15), 0.0, 1e-5);
    EXPECT_TRUE(running->valueAt(start + 1000).has_value()); // repeats for ever
    EXPECT_EQ(tile->transform(), Transform::identity()); // no model change
    tile->layer().removeAnimationForKey("rotation");
    EXPECT_EQ(tile->layer().animationForKey("rotation"), nullptr);
}

TEST_F(AnimationTest, FiniteLayerAnimationEnds)
{
    // Two repeats of 0.5 seconds span 1.0: at 0.9 there is still a value, and at 1.01 there is
    // none.
    BasicAnimation once;
    once.duration = 0.5;
    once.repeatCount = 2;
    EXPECT_TRUE(once.valueAt(0.9).has_value());
    EXPECT_FALSE(once.valueAt(1.01).has_value());
}

} // namespace
