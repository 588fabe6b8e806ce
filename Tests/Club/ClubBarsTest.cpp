// Where each club screen's bar puts its back button, its title and its right
// button, as the student sees them in the bar, that their signs are drawn
// large enough to see, and what the back button does.

#include "Tests/Club/ClubTest.h"

#include "Class/Club/Search/ClubSearchViewController.h"
#include "Class/Club/Posts/ClubTieziViewController.h"
#include "Class/Club/Posts/DetailClubViewController.h"
#include "Class/Club/Posts/PostClubViewController.h"
#include "Class/Club/Posts/PostTieZiCommentVC.h"
#include "Class/Club/Posts/ReleasePostViewController.h"
#include "Class/Club/ClubsHome/SchoolClubViewController.h"

#include "Platform/Desktop/ViewQueries.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controllers/NavigationBar.h"
#include "Platform/UI/Controllers/NavigationController.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

namespace ui {
// gtest calls this PrintTo to print a Rect in failure messages as origin and size rather than as
// raw bytes.
void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << "{" << rect.minX() << ", " << rect.minY() << ", " << rect.width() << ", " << rect.height() << "}";
}
} // namespace ui

namespace {

class ClubBarsTest : public clubtest::ClubTest {
protected:
    // The bar belongs to the shell's navigation controller, so it changes with each pushed screen.
    ui::NavigationBar& bar() { return navigation()->navigationBar(); }

    // inBar converts a view's bounds into bar coordinates, so frames can be compared however
    // deeply the view is nested.
    ui::Rect inBar(const ui::View& view) { return view.convertRectToView(view.bounds(), &bar()); }

    // The button of the bar that shows this picture on one side of the bar.
    ui::Button* buttonInBar(const std::string& picture, bool left)
    {
        // For each subview of the bar, take the topmost visible view showing the picture and climb
        // to its nearest Button ancestor; the first button whose centre lies on the requested side
        // of the bar's centre wins, and nullptr comes back when none matches.
        for (const auto& item : bar().subviews()) {
            ui::View* found = desktop::topmostVisible(*item, desktop::showsPicture(picture));
            while (found && !dynamic_cast<ui::Button*>(found))
                found = found->superview();
            if (found && (inBar(*found).midX() < bar().bounds().midX()) == left)
                return static_cast<ui::Button*>(found);
        }
        return nullptr;
    }

    // How tall the button's picture is drawn, in points, counting only its
    // rows with ink (a transparent picture's sign).
    static double inkHeight(ui::Button& button)
    {
        const auto image = button.currentImage();
        // With no image, or an image with no rows, there is nothing inked and the height is 0.
        if (!image || image->pixelHeight() == 0)
            return 0;
        // first starts past the last row and last before row 0, so an image with no counted pixel
        // leaves last < first and returns 0.
        int first = image->pixelHeight(), last = -1;
        for (int y = 0; y < image->pixelHeight(); ++y)
            for (int x = 0; x < image->pixelWidth(); ++x)
                if ((image->pixels()[size_t(y) * image->pixelWidth() + x] >> 24) > 64) {
                    first = std::min(first, y);
                    last = std::max(last, y);
                }
        const double drawnHeight = button.imageView()->frame().height();
        // The inked row span is scaled to the drawn height; for example, a 40-pixel-tall image
        // inked on rows 10 to 29 and drawn 20 points tall gives 20 × 20 / 40 = 10 points.
        return last < first ? 0 : drawnHeight * (last - first + 1) / image->pixelHeight();
    }
};

TEST_F(ClubBarsTest, EachClubScreenShowsTheBackButtonAndTitleInTheSamePlaceAndBackPops)
{
    // These frames are in bar coordinates and are shared by every screen, so any screen that
    // shifts its back button, title or right button fails.
    const ui::Rect back { 16, 12, 20, 20 };
    const ui::Rect title { 44, 7, 100, 30 };
    const ui::Rect right { 284, 12, 20, 20 };
    // Each case names the screen for SCOPED_TRACE, builds it, and gives the expected title and
    // right-button picture.
    const struct Case {
        const char* screen;
        std::function<ui::ViewControllerPtr()> make;
        std::string title;
        const char* rightPicture; // nullptr: no right button
    } cases[] = {
        { "clubs home", [] { return std::make_shared<SchoolClubViewController>(); }, SchoolClubViewController::kTitle,
          "ic_menu_search" },
        { "club search", [] { return std::make_shared<ClubSearchViewController>(); }, ClubSearchViewController::kTitle,
          nullptr },
        { "club page",
          [] {
              auto page = std::make_shared<DetailClubViewController>();
              page->id1 = 1;
              return page;
          },
          DetailClubViewController::kTitle, "fatie_btn" },
        { "post detail", [] { return std::make_shared<ClubTieziViewController>(); }, ClubTieziViewController::kTitle,
          nullptr },
        { "post composer",
          [] {
              // The composer's title comes from titleName, so the expected title is that same
              // text.
              auto composer = std::make_shared<PostTieZiCommentVC>();
              composer->titleName = "篮球社";
              return composer;
          },
          "篮球社", "fabu_h" },
        { "older composer", [] { return std::make_shared<PostClubViewController>(); }, PostClubViewController::kTitle,
          nullptr },
        { "stub composer", [] { return std::make_shared<ReleasePostViewController>(); },
          ReleasePostViewController::kTitle, "BACK" },
    };
    signIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        // Each case gets a fresh root, so back has a known controller to return to and screens
        // from earlier cases don't stack up.
        auto root = std::make_shared<ui::ViewController>();
        showShell(root);
        auto screen = c.make();
        // The push runs without animation, and the transition is finished, the loop settled and
        // layout forced, so frames are final before they are measured.
        navigation()->pushViewController(screen, false);
        navigation()->finishPendingTransition();
        settle();
        window().layoutIfNeeded();

        // The title is the topmost visible view in the bar showing that text, and it must be a
        // Label for its colour, font and alignment to be checked.
        const auto* label = dynamic_cast<const ui::Label*>(desktop::topmostVisible(bar(), desktop::showsText(c.title)));
        ASSERT_TRUE(label) << "no title " << c.title;
        EXPECT_EQ(inBar(*label), title);
        EXPECT_EQ(label->textColor(), ui::Color::white());
        EXPECT_EQ(label->font(), ui::Font::systemFont(18));
        EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Left);
        auto* backButton = buttonInBar("BACK", true);
        ASSERT_TRUE(backButton);
        EXPECT_EQ(inBar(*backButton), back);
        // The back sign must be inked over at least 10 points and a right sign over at least 7, so
        // a picture drawn too small fails even when its button's frame is right.
        EXPECT_GE(inkHeight(*backButton), 10) << "the back sign fills its button";
        if (c.rightPicture) {
            auto* rightButton = buttonInBar(c.rightPicture, false);
            ASSERT_TRUE(rightButton) << "no right button " << c.rightPicture;
            EXPECT_EQ(inBar(*rightButton), right);
            EXPECT_GE(inkHeight(*rightButton), 7) << c.rightPicture << " fills its button";
        }

        // Tapping back must pop straight to the root in every case.
        ASSERT_TRUE(tapView(*backButton));
        navigation()->finishPendingTransition();
        settle();
        EXPECT_EQ(topController(), root) << "back pops the screen";
    }
}

} // namespace
