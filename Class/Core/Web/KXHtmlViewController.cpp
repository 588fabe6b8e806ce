#include "Class/Core/Web/KXHtmlViewController.h"

#include "Class/Core/Web/WebScreenParts.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/UI/Controllers/BarButtonItem.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/NavigationItem.h"

namespace {

const bool settingDefaults = [] {
    // The demo's stand-ins: a portal page and the product site on the reference server.
    foundation::Settings::registerDefault(KXHtmlViewController::kDefaultPageSetting,
                                          "http://127.0.0.1:8889/apps/demo/portal.html");
    foundation::Settings::registerDefault(KXHtmlViewController::kProductSiteSetting,
                                          "http://127.0.0.1:8889/apps/velmora");
    return true;
}();

} // namespace

void KXHtmlViewController::loadView()
{
    m_webView = webscreen::makeWebView(this);
    setView(m_webView);
}

void KXHtmlViewController::screenDidLoad()
{
    (void)settingDefaults;
    setEdgesForExtendedLayout(ui::RectEdge::None);

    m_backButton = navbar::backButton(*this, &ScreenBack::back);

    m_titleLabel = navbar::setBackAndTitle(navigationItem(), m_backButton, name);

    if (gatherId == 1) {
        m_shareButton = navbar::barButton(kShareIcon);
        m_shareButton->addTarget(this, &KXHtmlViewController::shareToSocial, ui::ControlEvents::TouchUpInside);
        navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(m_shareButton));
    }

    if (!url)
        url = foundation::Settings::get(kDefaultPageSetting);
    // An opener that hands over an empty address gets a blank page, as for
    // any text that is no address.
    if (!url->empty())
        m_webView->loadRequest(*url);
}

void KXHtmlViewController::screenWillAppear(bool /*animated*/)
{
    // Each time, as the about and help pages do: the screen under it may have
    // hidden the bar, and hides it again itself when it appears.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false);
}

void KXHtmlViewController::webViewDidStartLoad(ui::WebView& webView)
{
    webscreen::startIndicator(m_indicator, webView);
}

void KXHtmlViewController::webViewDidFinishLoad(ui::WebView&)
{
    webscreen::stopIndicator(m_indicator);
}

void KXHtmlViewController::didFailLoadWithError(ui::WebView&, const std::string&)
{
    webscreen::stopIndicator(m_indicator);
}
