#include "Tests/Platform/UI/ControllerTestSupport.h"

#include <gmock/gmock.h>

#include <cstdlib>

using namespace uitest;

namespace {

class WindowTest : public ControllerTest {
protected:
    std::shared_ptr<ui::Window> visibleWindow()
    {
        auto w = ui::make<ui::Window>();
        w->setRootViewController(std::make_shared<ui::ViewController>());
        w->makeKeyAndVisible();
        return w;
    }
};

TEST_F(WindowTest, AlertsAndOverlaysStayOnTheFirstWindowWhileAnotherIsKey)
{
    auto first = visibleWindow();
    auto second = visibleWindow();
    EXPECT_EQ(ui::Window::keyWindow(), second.get());
    EXPECT_EQ(ui::Window::firstWindow(), first.get());

    auto alert = ui::make<ui::AlertView>("提示", "连接服务器超时", nullptr, "确定", std::vector<std::string> {});
    alert->show();
    EXPECT_EQ(alert->window(), first.get());
    EXPECT_EQ(ui::AlertView::visible(), alert);
    EXPECT_EQ(first->overlays().back(), alert);

    first->makeKeyWindow();
    EXPECT_TRUE(first->isKeyWindow());
    EXPECT_FALSE(second->isKeyWindow());
}

TEST_F(WindowTest, WhenTheFirstWindowGoesTheNextShownOneTakesOver)
{
    auto first = visibleWindow();
    auto neverShown = ui::make<ui::Window>();
    auto second = visibleWindow();
    first.reset();
    EXPECT_EQ(ui::Window::firstWindow(), second.get());
    second.reset();
    EXPECT_EQ(ui::Window::firstWindow(), nullptr);
    EXPECT_EQ(ui::Window::keyWindow(), nullptr);
}

TEST_F(WindowTest, TheRootFillsTheWindowAndAppearsWhenItShows)
{
    auto w = ui::make<ui::Window>();
    auto root = std::make_shared<ui::ViewController>();
    w->setRootViewController(root);
    EXPECT_FALSE(root->isAppeared()) << "a hidden window shows nothing";
    w->makeKeyAndVisible();
    EXPECT_TRUE(root->isAppeared());
    EXPECT_EQ(root->view()->superview(), w.get());
    EXPECT_EQ(root->view()->frame(), w->bounds());
}

} // namespace

// When the display goes away, the window system's library ends the process
// with exit() from inside the event loop, so the application object, and the
// window its delegate holds, are destroyed among the other statics of the
// process. The first thing made was the application, so it goes last.
TEST(WindowAtExit, AWindowTheApplicationStillHoldsAtExitGoesCleanly)
{
    // A fresh process runs the case: a forked copy of one that has run other
    // tests would wait at exit for threads that were not copied.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            struct HoldsAWindow : ui::ApplicationDelegate {
                std::shared_ptr<ui::Window> window = ui::make<ui::Window>(ui::Rect { 0, 0, 320, 568 });
            };
            ui::Application::shared().setDelegate(std::make_shared<HoldsAWindow>());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
