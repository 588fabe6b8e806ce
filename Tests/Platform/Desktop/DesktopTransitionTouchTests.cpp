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

} // namespace
