/*
 * Shows picture addresses over the first window: a screen-sized black view holding a control that
 * covers it and a 200-high strip with one screen-wide image view per picture. A touch on the cover
 * or a tap on the strip removes the viewer and calls the closed callback.
 */
#include "Class/Club/ReplyPanels/ClubPictureViewer.h"

#include "Class/Core/Helpers/HelpUtil.h"

#include "Platform/UI/Controls/Control.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Views/Window.h"

std::shared_ptr<ClubPictureViewer> ClubPictureViewer::show(const std::vector<std::string>& pictures,
                                                           std::function<void()> closed)
{
    ui::Window* window = ui::Window::firstWindow();
    // With no pictures or no window, nothing is shown and the caller gets null.
    if (pictures.empty() || !window)
        return nullptr;
    const auto screen = ui::Screen::main().bounds();
    auto viewer = ui::make<ClubPictureViewer>(screen);
    viewer->m_closed = std::move(closed);

    auto cover = ui::make<ui::Control>();
    cover->setFrame(screen);
    // The cover closes the viewer as soon as a touch goes down, without waiting for it to lift.
    cover->addTarget(viewer, &ClubPictureViewer::hideImageView, ui::ControlEvents::TouchDown);
    viewer->addSubview(cover);

    const double width = screen.width();
    auto strip = ui::make<ui::ScrollView>(ui::Rect { 0, screen.height() / 2 - 100, width, 200 });
    // Three pictures on a 375-wide screen give content 1125 wide, with the pictures at x 0, 375
    // and 750.
    strip->setContentSize({ width * static_cast<double>(pictures.size()), 200 });
    for (size_t i = 0; i < pictures.size(); ++i) {
        auto picture = ui::make<ui::ImageView>(ui::Rect { width * static_cast<double>(i), 0, width, 200 });
        HelpUtil::downloadImage(pictures[i], media::Image::named("120.png"), picture);
        strip->addSubview(picture);
    }
    strip->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(viewer.get(), &ClubPictureViewer::hideImageView));
    viewer->m_strip = strip;
    viewer->addSubview(strip);
    window->addSubview(viewer);
    return viewer;
}

ClubPictureViewer::ClubPictureViewer(const ui::Rect& frame)
    : View(frame)
{
    setBackgroundColor(ui::Color::black());
}

void ClubPictureViewer::hideImageView()
{
    // Removing the viewer may drop the window's reference to it, which may be the last one; the
    // local reference keeps it alive until the callback has run.
    auto keep = shared_from_this();
    removeFromSuperview();
    // The callback is moved out of the member before it is called.
    if (auto closed = std::move(m_closed))
        closed();
}
