/*
 * Builds the smart-welcome page from a registered layout: a 160-high carousel across the top and
 * two tagged buttons. After loading, the page gives the carousel a one-picture list and acts as
 * its data source and delegate. A tap on either button opens the web page screen named by that
 * button's title on the navigation stack.
 */
#include "Class/Home/Pages/WisdomWelcomeController.h"

#include "Class/Home/HomeScreen/HomeDestinations.h"

#include "Class/Core/Helpers/ItemAt.h"

#include "Platform/UI/Views/LayoutRegistry.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Views/Window.h"

namespace {

// The layout: the carousel across the top, two buttons below it.
const bool layoutRegistered = [] {
    ui::LayoutRegistry::registerLayout("WisdomWelcomeController", [](ui::ViewController* owner) {
        const auto screen = ui::Screen::main().applicationFrame();
        const double width = screen.width();
        auto root = ui::make<ui::View>(ui::Rect { 0, 0, width, screen.height() });
        auto carousel = ui::make<ui::PictureCarousel>(ui::Rect { 0, 0, width, 160 });
        root->addSubview(carousel);
        const struct {
            int tag;
            const char* title;
        } buttons[] = { { WisdomWelcomeController::kFirstWebButtonTag, "迎新指南" },
                        { WisdomWelcomeController::kSecondWebButtonTag, "报到流程" } };
        // Buttons start at x 20 and step by half the width minus 10; on a 320 width each is 130
        // wide, at x 20 and 170, leaving 20 at each side.
        double x = 20;
        for (const auto& b : buttons) {
            auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
            button->setFrame({ x, 180, width / 2 - 30, 44 });
            button->setTag(b.tag);
            button->setTitle(b.title);
            button->setTitleColor(ui::Color::white());
            button->setBackgroundColor(ui::Color::rgb255(30, 136, 186));
            // Only an owner of this class receives the taps; for other owners the buttons have no
            // action.
            if (auto* page = dynamic_cast<WisdomWelcomeController*>(owner))
                button->addTarget(page, &WisdomWelcomeController::buttonClick, ui::ControlEvents::TouchUpInside);
            root->addSubview(button);
            x += width / 2 - 10;
        }
        // The carousel reaches the page only through this field, and screenDidLoad configures it
        // only when the field is set.
        if (auto* page = dynamic_cast<WisdomWelcomeController*>(owner))
            page->imagePlayeView = carousel;
        return root;
    });
    return true;
}();

} // namespace

void WisdomWelcomeController::loadView()
{
    (void)layoutRegistered;
    // Loads the layout by class name, passing this page so the layout can wire the buttons and
    // hand over the carousel.
    setView(ui::LayoutRegistry::loadLayout(className(), this));
}

void WisdomWelcomeController::screenDidLoad()
{
    view()->setBackgroundColor(ui::Color::rgb255(242, 242, 242));
    // Filled before reloadData, so the carousel's first query already sees one page.
    topBannerImageArray = { "wisdom_banner" };
    if (imagePlayeView) {
        imagePlayeView->setDataSource(this);
        imagePlayeView->setDelegate(this);
        imagePlayeView->setTurnInterval(kTurnInterval);
        imagePlayeView->reloadData();
    }
}

int WisdomWelcomeController::numberOfPages(ui::PictureCarousel&)
{
    return static_cast<int>(topBannerImageArray.size());
}

media::ImagePtr WisdomWelcomeController::pictureForPage(ui::PictureCarousel&, int page)
{
    // When itemAt gives no name, the page gets no picture rather than a lookup by name.
    const auto* name = itemAt(topBannerImageArray, page);
    return name ? media::Image::named(*name) : nullptr;
}

// Taps on carousel pages do nothing.
void WisdomWelcomeController::didTapPage(ui::PictureCarousel&, int)
{
}

void WisdomWelcomeController::buttonClick(ui::Button& sender)
{
    // Only the two layout buttons lead anywhere; any other sender is ignored.
    if (sender.tag() != kFirstWebButtonTag && sender.tag() != kSecondWebButtonTag)
        return;
    WebPageRequest page;
    // The normal-state title, such as "报到流程", names the web page to open.
    page.name = sender.titleForState(ui::ControlState::Normal);
    auto web = HomeDestinations::webPage(page);
    // Nothing happens if HomeDestinations gives no page or the screen has no navigation controller
    // to push on.
    if (auto navigation = navigationController(); web && navigation)
        navigation->pushViewController(std::move(web), true);
}
