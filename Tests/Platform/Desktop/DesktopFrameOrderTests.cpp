#include "Platform/Desktop/DesktopFrames.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/ScreenTransitions.h"
#include "Platform/UI/Text/Label.h"
#include "Tests/Platform/Desktop/ButtonScreen.h"
#include "Tests/Platform/Desktop/DesktopWindowTest.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

using desktoptest::ButtonScreen;

// The program's frames over a queue of SDL events that a test fills, as the
// events that came while the frame before painted; paints are counted.
class DesktopFrameOrderTest : public desktoptest::DesktopWindowTest {
protected:
    void queueClick(ui::Point at)
    {
        queued.push_back(sdlevents::mouseButtonAt(SDL_MOUSEBUTTONDOWN, at, kScale));
        queued.push_back(sdlevents::mouseButtonAt(SDL_MOUSEBUTTONUP, at, kScale));
    }
    // The clock moves on while a frame paints: timers come due and wait for
    // the next frame to run them.
    void slowPaint(double seconds) { clock().set(clock().now() + seconds); }

    std::deque<SDL_Event> queued;
    int paints { 0 };
    std::function<void()> onPaint;
    desktop::DesktopFrames frames { events,
                                    [this](SDL_Event& event) {
                                        if (queued.empty())
                                            return false;
                                        event = queued.front();
                                        queued.pop_front();
                                        return true;
                                    },
                                    [this] {
                                        ++paints;
                                        if (onPaint)
                                            onPaint();
                                    } };
};

// A click that came while a frame painted past the end of a push is handled
// before the timer that ends the push: it touches nothing, as the touch the
// phone would have dropped, and the frame still ends the push.
TEST_F(DesktopFrameOrderTest, InputComesBeforeTheTimersThatCameDueMeanwhile)
{
    auto first = std::make_shared<ButtonScreen>();
    auto second = std::make_shared<ButtonScreen>();
    auto navigation = std::make_shared<ui::NavigationController>(first);
    showWindow(navigation);
    ASSERT_FALSE(frames.runFrame());

    navigation->pushViewController(second, true);
    ASSERT_TRUE(ui::ScreenTransitions::running());
    slowPaint(ui::ViewController::kTransitionDuration + 0.05);
    queueClick(ButtonScreen::kButtonPoint);
    ASSERT_FALSE(frames.runFrame());
    EXPECT_EQ(second->presses, 0) << "the click came during the push";
    EXPECT_EQ(first->presses, 0);
    EXPECT_FALSE(ui::ScreenTransitions::running()) << "the same frame ended the push";

    queueClick(ButtonScreen::kButtonPoint);
    ASSERT_FALSE(frames.runFrame());
    EXPECT_EQ(second->presses, 1) << "the next click reaches the screen pushed";
}

// What a frame's timers change is what that frame paints.
TEST_F(DesktopFrameOrderTest, AFramePaintsWhatItsTimersDid)
{
    auto label = ui::make<ui::Label>(ui::Rect { 20, 100, 280, 30 });
    label->setText("before");
    rootView().addSubview(label);
    ASSERT_FALSE(frames.runFrame());

    std::vector<std::string> painted;
    onPaint = [&] { painted.push_back(label->text()); };
    loop().after(0.5, [&] { label->setText("after"); });
    slowPaint(0.5);
    const int paintsBefore = paints;
    ASSERT_FALSE(frames.runFrame());
    EXPECT_EQ(paints, paintsBefore + 1);
    EXPECT_EQ(painted, std::vector<std::string> { "after" });
}

// The window closed ends the frames with 0 before any more work or paint.
TEST_F(DesktopFrameOrderTest, AClosedWindowEndsTheFramesWithNothingMoreRun)
{
    ASSERT_FALSE(frames.runFrame());
    // The work outlives the test's body: the fixture's tear-down runs it.
    const auto ran = std::make_shared<bool>(false);
    loop().post([ran] { *ran = true; });
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    queued.push_back(quit);
    const int paintsBefore = paints;
    EXPECT_EQ(frames.runFrame(), std::optional<int> { 0 });
    EXPECT_FALSE(*ran);
    EXPECT_EQ(paints, paintsBefore);
}

} // namespace
