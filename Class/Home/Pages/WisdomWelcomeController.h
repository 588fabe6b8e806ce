#pragma once
// The smart-welcome page: a picture carousel and two buttons that open the
// web page screen titled by the button. Its look is the layout
// "WisdomWelcomeController". No screen opens it.

#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/PictureCarousel.h"

#include <string>
#include <vector>

class WisdomWelcomeController : public SuperViewController,
                                public ui::PictureCarouselDataSource,
                                public ui::PictureCarouselDelegate {
public:
    SCREEN_CLASS(WisdomWelcomeController)

    static constexpr double kTurnInterval = 6;
    static constexpr int kFirstWebButtonTag = 10;
    static constexpr int kSecondWebButtonTag = 11;

    // The layout's carousel.
    std::shared_ptr<ui::PictureCarousel> imagePlayeView;
    // The carousel's picture names, one per page.
    std::vector<std::string> topBannerImageArray;

    void loadView() override;
    void buttonClick(ui::Button& sender);

    // ui::PictureCarouselDataSource and delegate
    int numberOfPages(ui::PictureCarousel& carousel) override;
    media::ImagePtr pictureForPage(ui::PictureCarousel& carousel, int page) override;
    void didTapPage(ui::PictureCarousel& carousel, int page) override;

protected:
    void screenDidLoad() override;
};
