// The online panel: the animated WiFi picture, the logout and QR-code
// buttons, the message label that the WiFi-time query writes into.

#include "Class/Wifi/WifiViewController.h"

#include "Class/Core/Helpers/HelpUtil.h"
#include "Class/Core/Helpers/Retain.h"

#include "Platform/Media/Image.h"

namespace {

// Builds an unsized button with a white title and flat-colour background images for the normal and
// highlighted states; layOutPanel sets its frame later.
ui::ButtonPtr panelButton(const std::string& title, ui::Color normal, ui::Color highlighted)
{
    auto button = ui::make<ui::Button>(ui::Rect {});
    button->setTitle(title);
    button->setTitleColor(ui::Color::white());
    button->setBackgroundImage(HelpUtil::imageFromColor(normal));
    button->setBackgroundImage(HelpUtil::imageFromColor(highlighted), ui::ControlState::Highlighted);
    button->layer().setCornerRadius(5);
    button->setClipsToBounds(true);
    return button;
}

} // namespace

void WifiViewController::showOnlinePanel()
{
    // Hides the form at once and shows a panel that was already built; the full layout waits for
    // settingTimerUI's animation.
    contentView->setHidden(true);
    if (timerContentView)
        timerContentView->setHidden(false);
    settingTimerUI();
}

void WifiViewController::settingTimerUI()
{
    std::vector<media::ImagePtr> pictures;
    for (const char* name : { "wifi_1", "wifi_2", "wifi_3", "wifi_4" })
        pictures.push_back(media::Image::named(name));
    // The four pictures cycle once every kPictureCycle seconds (three) until disconnectWifi or the
    // alert reset stops them.
    _play->setAnimationImages(std::move(pictures));
    _play->setAnimationDuration(kPictureCycle);
    _play->startAnimating();

    auto form = contentView;
    std::weak_ptr<WifiViewController> weakSelf = weakly(*this);
    // The completion fires after 0.3 s, and the weak pointer means a screen that is already gone
    // does not lay out the panel.
    ui::View::animate(0.3, [form] { form->setHidden(true); }, [weakSelf](bool) {
        if (auto self = weakSelf.lock())
            self->layOutPanel();
    });
}

void WifiViewController::layOutPanel()
{
    const auto bounds = view()->bounds();
    // The panel starts 70 points above the bottom of the top picture, so with the 200-point
    // picture, top is 130.
    const double top = topImage->frame().height() - 70;
    // The panel and its two buttons are made once and reused; later calls only reposition them.
    if (!timerContentView) {
        timerContentView = ui::make<ui::View>(ui::Rect {});
        timerContentView->setBackgroundColor(ui::Color::white(0.3, 0.8));
        m_disconnectButton = panelButton("断开链接", ui::Color::rgb255(227, 64, 71), ui::Color::rgb255(143, 0, 7));
        m_disconnectButton->addTarget(this, &WifiViewController::disconnectWifi, ui::ControlEvents::TouchUpInside);
        m_panelQrButton = panelButton("二维码扫描", ui::Color::rgb255(30, 136, 186), ui::Color::rgb255(143, 0, 7));
        m_panelQrButton->addTarget(this, &WifiViewController::setupCamera, ui::ControlEvents::TouchUpInside);
        timerContentView->addSubview(m_disconnectButton);
        timerContentView->addSubview(m_panelQrButton);
    }
    timerContentView->setFrame({ 0, top, bounds.width(), bounds.height() - top });
    timerContentView->setHidden(false);
    // The panel is added again each time because removePanel takes it out of the view.
    view()->addSubview(timerContentView);
    // The HUD stays above the panel.
    view()->bringSubviewToFront(progressHUD.get());

    const double h = timerContentView->bounds().height();
    // The buttons sit from mid-height down: with h 300, at y 150 and 200.
    m_disconnectButton->setFrame({ 20, h / 2, 280, 40 });
    m_panelQrButton->setFrame({ 20, h / 2 + 50, 280, 40 });

    // The label is rebuilt on each layout, so a message written earlier by the time query is
    // replaced by kOnlineText.
    if (lasttime)
        lasttime->removeFromSuperview();
    // The box spans h/2 − 115 to h/2 + 10, so with h 300 it runs from 35 to 160.
    lasttime = ui::make<ui::Label>(ui::Rect { 50, h / 2 - 115, bounds.width() - 100, 125 });
    lasttime->setTextColor(ui::Color::white());
    lasttime->setFont(ui::Font::systemFont(16));
    lasttime->setTextAlignment(ui::TextAlignment::Center);
    lasttime->setNumberOfLines(0);
    lasttime->setLineBreakMode(ui::LineBreakMode::CharWrap);
    lasttime->setText(kOnlineText);
    timerContentView->addSubview(lasttime);

    // The query button in the navigation bar shows only while the panel is up; disconnectWifi and
    // the alert reset hide it again.
    moreButton->setHidden(false);
}
