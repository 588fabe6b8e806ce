/*
 * Builds the not-open page: a white view, a bar with an empty title whose back button calls
 * ScreenBack::back, and the "notopen" picture sized to the view's bounds at load.
 */
#include "Class/Core/Shell/testViewController.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"

#include "Platform/Media/Image.h"
#include "Platform/UI/Controllers/BarButtonItem.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controllers/NavigationItem.h"

void testViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::white());

    navbar::setBackAndTitle(*this, "", &ScreenBack::back);

    auto cover = ui::make<ui::ImageView>(view()->bounds());
    cover->setImage(media::Image::named("notopen"));
    view()->addSubview(cover);
}
