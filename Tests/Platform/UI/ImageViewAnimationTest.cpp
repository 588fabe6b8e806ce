// An image view's animation runs on the run loop's clock.

#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Views/Window.h"
#include "Tests/Support/PlatformTest.h"

#include <functional>

namespace {

// The fixture supplies loop(), whose clock moves only when advance() is called, so every picture
// change below happens at a time the test picks.
class ImageViewAnimationTest : public testsupport::PlatformTest {};

TEST_F(ImageViewAnimationTest, CyclesThroughItsPicturesAndStops)
{
    auto view = ui::make<ui::ImageView>(ui::Rect { 0, 0, 52, 40 });
    view->setImage(media::Image::named("still"));
    std::vector<media::ImagePtr> pictures;
    for (const char* name : { "p1", "p2", "p3", "p4" })
        pictures.push_back(media::Image::named(name));
    view->setAnimationImages(pictures);
    // Four pictures over 3.0 seconds give each one 0.75 seconds: p1 at 0, p2 at 0.75, p3 at 1.5,
    // p4 at 2.25, then p1 again at 3.0.
    view->setAnimationDuration(3.0);
    EXPECT_EQ(view->displayPictureName(), "still");
    view->startAnimating();
    EXPECT_TRUE(view->isAnimating());
    std::string seen;
    // Each sample is read before its step, so the six samples fall at 0 through 3.75 and the last
    // two wrap round to p1 and p2.
    for (int i = 0; i < 6; ++i) {
        seen += view->displayPictureName() + " ";
        loop().advance(0.75);
    }
    EXPECT_EQ(seen, "p1 p2 p3 p4 p1 p2 ");
    // A drag does not hold the pictures still.
    loop().setTracking(true);
    // The loop ended at 4.5 seconds showing p3; one more 0.75 step under tracking reaches 5.25,
    // the eighth slot, which is p4.
    loop().advance(0.75);
    loop().setTracking(false);
    EXPECT_EQ(view->displayPictureName(), "p4");
    view->stopAnimating();
    EXPECT_FALSE(view->isAnimating());
    // Stopping puts the still image back, and the 3.0 seconds after it show that no timer is left
    // to change it.
    EXPECT_EQ(view->displayPictureName(), "still");
    loop().advance(3.0);
    EXPECT_EQ(view->displayPictureName(), "still");
}

TEST_F(ImageViewAnimationTest, NothingToAnimateAndAViewThatGoes)
{
    auto view = ui::make<ui::ImageView>(ui::Rect { 0, 0, 10, 10 });
    // With no animation images set, starting does nothing.
    view->startAnimating();
    EXPECT_FALSE(view->isAnimating());
    view->setAnimationImages({ media::Image::named("a"), media::Image::named("b") });
    view->startAnimating();
    // Counted while the animation's timer is scheduled; destroying the view and running the loop
    // must leave fewer timers.
    const auto pending = loop().pendingTimerCount();
    view.reset();
    loop().advance(1.0);
    EXPECT_LT(loop().pendingTimerCount(), pending) << "the timer went with the view";
}

TEST_F(ImageViewAnimationTest, EachNewPictureIsPainted)
{
    auto window = ui::make<ui::Window>(ui::Rect { 0, 0, 320, 568 });
    window->setHidden(false);
    auto holder = ui::make<ui::View>(ui::Rect { 0, 100, 320, 100 });
    auto view = ui::make<ui::ImageView>(ui::Rect { 10, 10, 52, 40 });
    holder->addSubview(view);
    window->addSubview(holder);
    // Three pictures over 3.0 seconds change once a second; no still image is set, so stopping
    // shows an empty name.
    view->setAnimationImages({ media::Image::named("p1"), media::Image::named("p2"), media::Image::named("p3") });
    view->setAnimationDuration(3.0);
    // Lays out and records a finished display, so each step starts with nothing marked.
    const auto painted = [&] {
        window->layoutIfNeeded();
        window->didDisplaySubtree();
    };

    struct Step {
        const char* name;
        std::function<void()> change;
        std::string shown;
    };
    const Step steps[] = {
        { "start", [&] { view->startAnimating(); }, "p1" },
        { "a second", [&] { loop().advance(1.0); }, "p2" },
        { "another", [&] { loop().advance(1.0); }, "p3" },
        { "round again", [&] { loop().advance(1.0); }, "p1" },
        { "stop", [&] { view->stopAnimating(); }, "" },
    };
    for (const auto& step : steps) {
        painted();
        step.change();
        EXPECT_EQ(view->displayPictureName(), step.shown) << step.name;
        EXPECT_TRUE(view->needsDisplay()) << step.name;
        EXPECT_TRUE(window->subtreeNeedsDisplay()) << step.name;
    }

    // Between pictures nothing is marked.
    view->startAnimating();
    // After the restart, 0.1 and then 0.5 seconds stay inside the first one-second slot, so no new
    // picture comes after the paint.
    loop().advance(0.1);
    painted();
    loop().advance(0.5);
    EXPECT_FALSE(window->subtreeNeedsDisplay());
}

} // namespace
