// The activities screen's Zintari list scrolled down with the desktop
// window's mouse (its wheel, or a drag), then the campus tab tapped: the
// campus rows show in the list, which rests within its shorter content, not
// past it over a blank page.

#include "Tests/Home/ScreenOnServerTest.h"

#include "Class/Home/Activities/ActivityViewController.h"

#include "Platform/UI/Lists/ScrollView.h"
#include "Tests/Platform/Desktop/SdlMouse.h"

namespace {

class ActivityTabAfterScrollTest : public hometest::ScreenOnServerTest {
protected:
    sdlevents::SdlMouse mouse;
};

TEST_F(ActivityTabAfterScrollTest, TheCampusTabShowsItsRowsAfterTheZintariListWasScrolledDown)
{
    enum class Scroll { Wheel, Drag };
    const struct {
        const char* what;
        Scroll by;
    } cases[] = { { "the wheel, down to the end", Scroll::Wheel }, { "a drag up the list", Scroll::Drag } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        signIn();
        auto screen = std::make_shared<ActivityViewController>();
        push(screen);
        auto& list = *screen->activityList;
        ASSERT_EQ(list.numberOfRowsInSection(0), 4);
        window().layoutIfNeeded();
        const ui::Rect onScreen = list.convertRectToView(list.bounds(), nullptr);

        if (c.by == Scroll::Wheel) {
            for (int click = 0; click < 20 && list.contentOffset().y < list.maximumContentOffset().y; ++click)
                mouse.wheel(onScreen.center(), 1);
        } else {
            // Short of pulling the footer, whose load would cover the tabs with its HUD; the flick carries it on.
            mouse.drag({ onScreen.center().x, onScreen.maxY() - 20 }, { onScreen.center().x, onScreen.maxY() - 220 }, 10,
                       [this] { advance(1.0 / 60); });
            ASSERT_FALSE(screen->refreshFooter()->isRefreshing());
            advance(ui::ScrollView::kDecelerationDuration);
        }
        const double scrolled = list.contentOffset().y;
        ASSERT_GT(scrolled, 0);

        ASSERT_TRUE(tap(ActivityViewController::kCampusTitle));
        settle();
        ASSERT_EQ(screen->tag, ActivityViewController::kCampusTab);
        const int rows = list.numberOfRowsInSection(0);
        ASSERT_GT(rows, 0);
        window().layoutIfNeeded();
        EXPECT_LE(list.contentOffset().y, list.maximumContentOffset().y)
            << "the list rests at " << list.contentOffset().y << ", past its content of " << list.contentSize().height
            << " points (it was at " << scrolled << ")";
        for (int row = 0; row < rows; ++row) {
            const ui::Rect rect = list.rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
            EXPECT_TRUE(list.bounds().intersects(rect)) << "row " << row << " lies outside the list's view";
            EXPECT_TRUE(list.cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0))) << "row " << row << " has no cell";
        }
        navigation->popToRootViewController(false);
        settle();
    }
}

} // namespace
