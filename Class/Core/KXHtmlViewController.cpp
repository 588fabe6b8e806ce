/*
 * A screen that shows a web page in a web view filling the application frame. loadView builds the
 * web view and makes this screen its delegate. screenDidLoad then sets up the bar and loads url.
 * The bar holds back and title items on the left, plus a share button when gatherId is 1. When url
 * is unset, the default-page setting is used. The load callbacks show a centred spinner while a
 * page loads.
 */
#include "Class/Core/KXHtmlViewController.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Media/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Window.h"

namespace {

// Evaluated once during static initialisation, so the defaults are registered before any screen
// reads these settings.
const bool settingDefaults = [] {
    // The demo's stand-ins: a portal page and the product site on the reference server.
    foundation::Settings::registerDefault(KXHtmlViewController::kDefaultPageSetting,
                                          "http://127.0.0.1:8889/apps/demo/portal.html");
    foundation::Settings::registerDefault(KXHtmlViewController::kProductSiteSetting,
                                          "http://127.0.0.1:8889/apps/velmora");
    return true;
}();

ui::ButtonPtr barButton(const char* picture)
{
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // Fixed 20 × 20 frame, 11 points down, for a bar button.
    button->setFrame({ 0, 11, 20, 20 });
    button->setImage(media::Image::named(picture), ui::ControlState::Normal);
    return button;
}

} // namespace

void KXHtmlViewController::loadView()
{
    m_webView = ui::make<ui::WebView>(ui::Screen::main().applicationFrame());
    // The web view calls back into this screen when loads start and finish.
    m_webView->delegate = this;
    setView(m_webView);
}

void KXHtmlViewController::screenDidLoad()
{
    (void)settingDefaults;
    edgesForExtendedLayout = ui::RectEdge::None;

    m_backButton = barButton("BACK");
    m_backButton->addTarget(this, &KXHtmlViewController::back, ui::ControlEvents::TouchUpInside);

    m_titleLabel = ui::make<ui::Label>(ui::Rect { 40, 6, 100, 30 });
    m_titleLabel->setBackgroundColor(ui::Color::clear());
    m_titleLabel->setText(name);
    m_titleLabel->setTextColor(ui::Color::white());
    m_titleLabel->setTextAlignment(ui::TextAlignment::Left);
    m_titleLabel->setFont(ui::Font::systemFont(18));

    navigationItem().setLeftBarButtonItems(
        { std::make_shared<ui::BarButtonItem>(m_backButton), std::make_shared<ui::BarButtonItem>(m_titleLabel) });

    // Only gatherId 1 adds a share button; any other value leaves the right side empty.
    if (gatherId == 1) {
        m_shareButton = barButton(kShareIcon);
        m_shareButton->addTarget(this, &KXHtmlViewController::shareToSocial, ui::ControlEvents::TouchUpInside);
        navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(m_shareButton));
    }

    // A url set by the opener is kept; only an unset one takes the setting.
    if (!url)
        url = foundation::Settings::get(kDefaultPageSetting);
    // An opener that hands over an empty address gets a blank page, as for
    // any text that is no address.
    if (!url->empty())
        m_webView->loadRequest(*url);
}

void KXHtmlViewController::back()
{
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

void KXHtmlViewController::webViewDidStartLoad(ui::WebView& webView)
{
    // The spinner is created on the first load and then reused. Each start centres it again in the
    // web view's current bounds.
    if (!m_indicator) {
        m_indicator = ui::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
        m_indicator->sizeToFit();
        webView.addSubview(m_indicator);
    }
    const auto bounds = webView.bounds();
    m_indicator->setCenter({ bounds.width() / 2, bounds.height() / 2 });
    m_indicator->startAnimating();
}

void KXHtmlViewController::webViewDidFinishLoad(ui::WebView&)
{
    // Stops the animation only; the spinner stays a subview for the next load.
    if (m_indicator)
        m_indicator->stopAnimating();
}
