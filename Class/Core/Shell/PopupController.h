#pragma once
// The base of the pop-ups that lie over a screen instead of being pushed: the
// login and registration pop-ups and the school search. A pop-up is a child
// controller of its host whose view lies on the host's view; it may add a
// dimming cover under itself on the host, a bouncing panel (PopView, which
// animates itself open) and a waiting HUD of at least 115 x 115. It closes
// once, at once or with a 0.3-second animation, and holds itself until the
// close is done, since its parent may hold the last reference.

#include "Class/Core/Widgets/CoverView.h"
#include "Class/Core/Widgets/PopView.h"
#include "Class/Core/Widgets/PopViewDelegate.h"
#include "Class/Core/Helpers/Retain.h"
#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/UI/Controls/ProgressHUD.h"

#include <memory>
#include <string>

class PopupController : public SuperViewController, public popViewDelegate {
public:
    static constexpr double kCloseDuration = 0.3;
    static constexpr double kHudMinSide = 115;

    // The openers' steps: create, add as child of the host, let configure set
    // what the opener hands over, lay the view on the host's view.
    template<class Popup, class Configure>
    static std::shared_ptr<Popup> openOver(ui::ViewController& host, Configure&& configure)
    {
        auto popup = std::make_shared<Popup>();
        host.addChildViewController(popup);
        configure(*popup);
        host.view()->addSubview(popup->view());
        return popup;
    }
    template<class Popup>
    static std::shared_ptr<Popup> openOver(ui::ViewController& host)
    {
        return openOver<Popup>(host, [](Popup&) {});
    }

    std::shared_ptr<PopView> popView() const { return m_popView.lock(); }
    const CoverViewPtr& cover() const { return m_cover; }
    const ui::ProgressHUDPtr& progressHUD() const { return m_progressHUD; }
    bool isClosed() const { return m_closed; }

    // The panel's close button closes the pop-up with the animation.
    void popViewCloseBtnDidClick() override { close(Closing::Animated); }

protected:
    enum class Closing { AtOnce, Animated };
    enum class HudPlace { OnPopup, OnHost };

    // The view the pop-up lies on: its parent's.
    std::shared_ptr<ui::View> hostView() const;
    // Covers the host with the pop-up's clear view and the dimming cover
    // under it, and puts a panel of the given size in the middle. A tap on
    // the panel calls dismissKeyboard.
    std::shared_ptr<PopView> buildPanel(ui::Size size);
    // The first half of buildPanel, for a pop-up with a panel of its own:
    // the clear view over the host and the dimming cover under it.
    void buildCover();
    // The waiting HUD, on the pop-up's view or on the host's (where it stays after the close).
    void buildHUD(HudPlace place);
    void showHUD(const std::string& text);
    void hideHUD();

    // Removes the view and the cover and leaves the parent, once.
    void close(Closing closing);
    // Runs first in close: stop what must not outlive the pop-up.
    virtual void willClose() {}
    virtual void dismissKeyboard() {}

private:
    std::weak_ptr<PopView> m_popView;
    CoverViewPtr m_cover;
    ui::ProgressHUDPtr m_progressHUD;
    bool m_closed { false };
};
