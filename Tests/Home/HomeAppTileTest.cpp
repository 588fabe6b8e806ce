// The "耍应用" tile opens the app recommendations, signed in or not.

#include "Tests/Home/HomeTest.h"

#include "Class/Home/AppStore/NewPlayAppViewController.h"

namespace {

using HomeAppTileTest = hometest::HomeTest;

TEST_F(HomeAppTileTest, TheAppTileOpensTheRecommendationsWithoutALogin)
{
    int loginPopups = 0;
    // Counts login prompts instead of showing one; the test expects none.
    HomeDestinations::setLoginOpener([&](HomeViewController&) { ++loginPopups; });
    startHome();
    // The list has a single tile with id 2, so tiles()[0] is the app tile.
    home->completeSelectionColumnWithResultArray({ std::make_shared<ColumnItemModel>("2", "耍应用", "PlayApp") });
    settle();
    closeUpdateOffer();
    tapView(tiles()[0]);
    // Completes the push so that topViewController is the pushed screen.
    navigation->finishPendingTransition();
    EXPECT_EQ(loginPopups, 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<NewPlayAppViewController>(navigation->topViewController()));
    settle();
    const auto events = clickEvents();
    ASSERT_FALSE(events.empty());
    // The tap records a click event, and the last event carries the tile's code.
    EXPECT_EQ(events.back().first, "1314101");
}

} // namespace
