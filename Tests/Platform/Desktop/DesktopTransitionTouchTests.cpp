#include "Platform/UI/Controllers/NavigationController.h"
#include "Tests/Platform/Desktop/ButtonScreen.h"
#include "Tests/Platform/Desktop/DesktopWindowTest.h"

#include <functional>

namespace {

// Between the two clicks of a double click.
constexpr double kDoubleClickGap = 0.1;

using desktoptest::ButtonScreen;

// Two screens in a navigation controller.
struct TransitionStage {
    std::shared_ptr<ButtonScreen> first = std::make_shared<ButtonScreen>();
    std::shared_ptr<ButtonScreen> second = std::make_shared<ButtonScreen>();
    std::shared_ptr<ui::NavigationController> navigation = std::make_shared<ui::NavigationController>(first);
};

using DesktopTransitionTouchTest = desktoptest::DesktopWindowTest;

// A double click on a button that moves a screen in or out: the first click
// starts the transition, and the second, which lands while the screens still
// move, touches nothing, neither the screen coming in nor the one leaving.
// Once the transition has ended, clicks reach the screen again.
TEST_F(DesktopTransitionTouchTest, TheSecondClickOfADoubleClickThroughATransitionTouchesNothing)
{
    struct Case {
        const char* name;
        // Sets the stage up: the double click starts on its first screen's
        // button when this returns true, else on the second's.
        std::function<bool(TransitionStage&)> arrange;
    };
    const Case cases[] = {
        { "a push",
          [](TransitionStage& s) {
              s.first->onPress = [&s] { s.navigation->pushViewController(s.second, true); };
              return true;
          } },
        { "a pop",
          [](TransitionStage& s) {
              s.navigation->pushViewController(s.second, false);
              s.second->onPress = [&s] { s.navigation->popViewController(true); };
              return false;
          } },
        { "a presentation",
          [](TransitionStage& s) {
              s.first->onPress = [&s] { s.first->presentViewController(s.second, true); };
              return true;
          } },
        { "a dismissal",
          [](TransitionStage& s) {
              s.first->presentViewController(s.second, false);
              s.second->onPress = [&s] { s.second->dismissViewController(true); };
              return false;
          } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransitionStage stage;
        showWindow(stage.navigation);
        const bool startsOnFirst = c.arrange(stage);
        ButtonScreen& start = startsOnFirst ? *stage.first : *stage.second;
        ButtonScreen& after = startsOnFirst ? *stage.second : *stage.first;

        click(ButtonScreen::kButtonPoint);
        advance(kDoubleClickGap);
        click(ButtonScreen::kButtonPoint);
        EXPECT_EQ(start.presses, 1) << "the first click starts the transition";
        EXPECT_EQ(after.presses, 0) << "the second click reaches no screen";

        advance(ui::ViewController::kTransitionDuration);
        ASSERT_TRUE(after.view()->window()) << "the transition ended";
        after.onPress = nullptr;
        click(ButtonScreen::kButtonPoint);
        EXPECT_EQ(after.presses, 1) << "a click after the transition reaches the screen shown";
    }
}

// A button held down while code (a timer, a reply) moves another screen in:
// the screen it was pressed on has left, or is covered, when the button is
// let go over the same point, so the press ends cancelled. The button's
// action does not fire behind the new screen, its highlight ends, and the
// screen now there does not take the release either. A click after that
// reaches the new screen.
TEST_F(DesktopTransitionTouchTest, AButtonHeldWhileCodeMovesAScreenInFiresNothingWhenLetGo)
{
    // Before the release, once the code has run.
    constexpr double kHeldAfterTheCode = 0.1;
    struct Case {
        const char* name;
        std::function<void(TransitionStage&)> moveIn;
        double heldFor;
    };
    const Case cases[] = {
        { "an animated push, let go after it ended",
          [](TransitionStage& s) { s.navigation->pushViewController(s.second, true); },
          ui::ViewController::kTransitionDuration + kHeldAfterTheCode },
        { "an animated push, let go while it runs",
          [](TransitionStage& s) { s.navigation->pushViewController(s.second, true); }, kHeldAfterTheCode },
        { "a push without animation", [](TransitionStage& s) { s.navigation->pushViewController(s.second, false); },
          kHeldAfterTheCode },
        { "an animated presentation, let go after it ended",
          [](TransitionStage& s) { s.first->presentViewController(s.second, true); },
          ui::ViewController::kTransitionDuration + kHeldAfterTheCode },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransitionStage stage;
        showWindow(stage.navigation);
        auto timer = loop().after(0.2, [&] { c.moveIn(stage); });

        send(sdlevents::mouseButtonAt(SDL_MOUSEBUTTONDOWN, ButtonScreen::kButtonPoint, kScale));
        ASSERT_TRUE(stage.first->button().isHighlighted()) << "the press reached the first screen's button";
        advance(0.2);
        ASSERT_TRUE(stage.second->isViewLoaded() && stage.second->view()->window()) << "the code moved the screen in";
        advance(c.heldFor);
        send(sdlevents::mouseButtonAt(SDL_MOUSEBUTTONUP, ButtonScreen::kButtonPoint, kScale));

        EXPECT_EQ(stage.first->presses, 0) << "the button of the screen that left fired";
        EXPECT_FALSE(stage.first->button().isHighlighted()) << "the press ended";
        EXPECT_EQ(stage.second->presses, 0) << "the release alone reached the new screen";

        advance(ui::ViewController::kTransitionDuration);
        click(ButtonScreen::kButtonPoint);
        EXPECT_EQ(stage.second->presses, 1) << "a click after that reaches the screen shown";
    }
}

} // namespace
