/*
 * Shows the page for features that are not open yet. It has a white view, a back item with an
 * empty title wired to back(), and the "notopen" image covering the view's bounds at load time.
 */
#include "Class/Core/testViewController.h"

#include "Class/Core/BackAndTitleBar.h"

#include "Platform/Media/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"

void testViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::white());

    navbar::setBackAndTitle(*this, "", &testViewController::back);

    auto cover = ui::make<ui::ImageView>(view()->bounds());
    cover->setImage(media::Image::named("notopen"));
    view()->addSubview(cover);
}

void testViewController::back()
{
    // Outside a navigation stack there is nothing to pop, and the tap does nothing.
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}
