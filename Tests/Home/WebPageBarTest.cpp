// The web page screen brings its navigation bar whichever screen opened it, so
// its back button and title are there; back leads to the opener, whose bar is
// as the opener keeps it (the message list hides it again).

#include "Tests/Home/HomeTest.h"

#include "Class/Club/ClubsHome/SchoolClubViewController.h"
#include "Class/Core/SideMenu/RightViewController.h"
#include "Class/Core/SideMenu/messageVC.h"
#include "Class/Core/Web/KXHtmlViewController.h"

#include "Platform/Desktop/ViewQueries.h"

#include <functional>

namespace {

using hometest::HomeTest;

class WebPageBarTest : public HomeTest {
protected:
    // The home screen of a signed-in student in the app's shell, with the side menu as its drawer.
    void startHomeWithSideMenu()
    {
        signIn();
        home = std::make_shared<HomeViewController>();
        showShell(home, std::make_shared<RightViewController>());
        navigation = ScreenTest::navigation();
        drawer = ScreenTest::drawer();
        home->drawerController = drawer;
        settle();
        closeUpdateOffer();
    }

    void finishTransitions()
    {
        advance(ui::ViewController::kTransitionDuration);
        navigation->finishPendingTransition();
        rootNavigation()->finishPendingTransition();
    }

    // Side menu, 我的消息, then the list's first message.
    std::shared_ptr<messageVC> openMessageList()
    {
        EXPECT_TRUE(tapPicture("rightButton"));
        advance(1);
        EXPECT_TRUE(tap("我的消息"));
        finishTransitions();
        auto list = std::dynamic_pointer_cast<messageVC>(rootNavigation()->topViewController());
        EXPECT_TRUE(list);
        if (!list)
            return nullptr;
        settle();
        EXPECT_TRUE(rootNavigation()->isNavigationBarHidden()) << "the list hides the bar";
        return list;
    }

    bool tapFirstMessage(messageVC& list)
    {
        window().layoutIfNeeded();
        return tapView(list.messageTab->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).get());
    }

    bool tapFirstNotice()
    {
        if (home->infoArray.empty())
            return false;
        home->listTableView->scrollToRowAtIndexPath(ui::IndexPath::forRow(0, 0), ui::TableViewScrollPosition::None, false);
        return tap(home->infoArray[0]->title);
    }

    // The banner heads the home's list: scrolled back into sight, as a finger would.
    bool tapHomeBanner()
    {
        home->listTableView->setContentOffset({ 0, 0 });
        return tapView(home->cycleScrollView().get());
    }

    // The tile of this column, alone on the home screen.
    bool tapTile(const std::string& menuId)
    {
        home->completeSelectionColumnWithResultArray({ std::make_shared<ColumnItemModel>(menuId, "t", "loveSchool") });
        settle();
        closeUpdateOffer();
        return tapView(tiles()[0]);
    }

    bool tapClubBanner()
    {
        if (!tapTile("8"))
            return false;
        finishTransitions();
        auto clubs = std::dynamic_pointer_cast<SchoolClubViewController>(navigation->topViewController());
        if (!clubs)
            return false;
        settle();
        return tapView(clubs->_topScrollView.get());
    }

    // The back button of the bar on show, as a finger finds it.
    ui::Button* barBackButton()
    {
        window().layoutIfNeeded();
        ui::View* back = desktop::topmostVisible(window(), desktop::showsPicture("BACK"));
        while (back && !dynamic_cast<ui::Button*>(back))
            back = back->superview();
        return dynamic_cast<ui::Button*>(back);
    }
};

TEST_F(WebPageBarTest, EveryOpenerGetsThePageWithItsBarAndBackLeadsToTheOpenerWithItsOwnBar)
{
    startHomeWithSideMenu();
    const struct {
        const char* opener;
        std::function<bool()> open; // the taps that open the page
        const char* title;
        bool barHiddenAfterBack;
    } openers[] = {
        { "a message row",
          [this] {
              auto list = openMessageList();
              return list && tapFirstMessage(*list);
          },
          "详细", true },
        { "a home notice", [this] { return tapFirstNotice(); }, "详情", false },
        { "the home banner", [this] { return tapHomeBanner(); }, "活动内容", false },
        { "the clubs' banner", [this] { return tapClubBanner(); }, "内容", false },
    };
    for (const auto& row : openers) {
        SCOPED_TRACE(row.opener);
        ASSERT_TRUE(row.open());
        finishTransitions();
        const bool onRoot = std::dynamic_pointer_cast<KXHtmlViewController>(rootNavigation()->topViewController()) != nullptr;
        const auto& pageNavigation = onRoot ? rootNavigation() : navigation;
        const auto& stack = pageNavigation->viewControllers();
        ASSERT_GE(stack.size(), 2u);
        ASSERT_TRUE(std::dynamic_pointer_cast<KXHtmlViewController>(stack.back()));
        const auto opener = stack[stack.size() - 2];
        EXPECT_FALSE(pageNavigation->isNavigationBarHidden()) << "the page shows the bar";
        EXPECT_TRUE(desktop::topmostVisible(window(), desktop::showsText(row.title))) << "the title is in sight";
        auto* back = barBackButton();
        ASSERT_TRUE(back) << "a back button is in sight";
        ASSERT_TRUE(tapView(*back));
        finishTransitions();
        EXPECT_EQ(pageNavigation->topViewController(), opener) << "back leads to the opener";
        EXPECT_EQ(pageNavigation->isNavigationBarHidden(), row.barHiddenAfterBack);

        // Back to the home screen for the next opener.
        rootNavigation()->popToRootViewController(false);
        navigation->popToRootViewController(false);
        drawer->closeDrawer(false);
        finishTransitions();
        settle();
    }
}

} // namespace
