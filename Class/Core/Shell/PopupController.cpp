/*
 * Builds and removes a pop-up's views. buildPanel first calls buildCover, which sizes the pop-up's
 * clear view to the host's bounds and adds the dimming cover to the host's view, then centres a
 * new panel in that frame and keeps a weak reference to it. buildHUD puts the progress HUD on the
 * pop-up's view or the host's; showHUD and hideHUD do nothing until it exists. close acts once: it
 * calls willClose, then removes both views and leaves the parent, with or without animation.
 */
#include "Class/Core/Shell/PopupController.h"

#include "Platform/UI/Views/GestureRecognizer.h"

std::shared_ptr<ui::View> PopupController::hostView() const
{
    if (auto* host = parent())
        return host->view();
    return nullptr;
}

void PopupController::buildCover()
{
    auto host = hostView();
    // With no parent the pop-up's own bounds are used, and the cover is made but added to no view.
    const ui::Rect hostBounds = host ? host->bounds() : view()->bounds();
    view()->setFrame(hostBounds);
    view()->setBackgroundColor(ui::Color::clear());
    m_cover = CoverView::cover();
    m_cover->setFrame(hostBounds);
    if (host)
        host->addSubview(m_cover);
}

std::shared_ptr<PopView> PopupController::buildPanel(ui::Size size)
{
    buildCover();
    // This is the frame buildCover just set, so the panel's centre is the host's centre.
    const ui::Rect hostBounds = view()->frame();

    auto panel = ui::make<PopView>(ui::Rect {});
    panel->setBounds({ 0, 0, size.width, size.height });
    panel->setCenter(hostBounds.center());
    panel->setDelegate(this);
    panel->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(this, &PopupController::dismissKeyboard));
    view()->addSubview(panel);
    m_popView = panel;
    return panel;
}

void PopupController::buildHUD(HudPlace place)
{
    auto host = place == HudPlace::OnHost ? hostView() : nullptr;
    auto on = host ? host : view();
    m_progressHUD = ui::make<ui::ProgressHUD>(on->bounds());
    m_progressHUD->setMinSize({ kHudMinSide, kHudMinSide });
    // The HUD stays in its superview when hidden, so showHUD can show it again later.
    m_progressHUD->setRemoveFromSuperViewOnHide(false);
    on->addSubview(m_progressHUD);
}

void PopupController::showHUD(const std::string& text)
{
    if (!m_progressHUD)
        return;
    m_progressHUD->setMode(ui::ProgressHUDMode::Indeterminate);
    m_progressHUD->setLabelText(text);
    m_progressHUD->show(true);
}

void PopupController::hideHUD()
{
    if (m_progressHUD)
        m_progressHUD->hide(true);
}

void PopupController::close(Closing closing)
{
    if (m_closed)
        return;
    m_closed = true;
    willClose();
    // The lambdas hold this reference, so the controller lives until the views are removed and it
    // has left its parent, even if the parent held the last other reference.
    auto self = retain(*this);
    auto removeViews = [self] {
        self->view()->removeFromSuperview();
        if (self->m_cover)
            self->m_cover->removeFromSuperview();
    };
    if (closing == Closing::AtOnce) {
        removeViews();
        removeFromParentViewController();
        return;
    }
    // Only the view removal is animated, over kCloseDuration; the pop-up leaves its parent in the
    // completion, after the animation ends.
    ui::View::animate(kCloseDuration, removeViews, [self](bool) { self->removeFromParentViewController(); });
}
