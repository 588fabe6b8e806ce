/*
 * Frames each partner page: registered default addresses, a back-and-title bar, a web view made by
 * the shared web screen parts with this controller passed in, and a load indicator driven by its
 * callbacks. Subclass hooks run as viewBuilt while building, pageDidLoad after loading, then
 * pageAddress at every appearance.
 */
#include "Class/Home/Partners/PartnerWebController.h"

#include "Class/Core/Web/WebScreenParts.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/UI/Controllers/NavigationItem.h"

namespace {

// Registered at static initialisation; loadView's reference ensures the defaults exist before any
// page reads its address.
const bool settingDefaults = [] {
    // The demo's partner pages all live on the reference partner host.
    using foundation::Settings;
    Settings::registerDefault(PartnerWebController::kPartnerPageSetting, "http://127.0.0.1:8890/t/minit");
    Settings::registerDefault(PartnerWebController::kDiscountPageSetting, "http://127.0.0.1:8890/t/youhui");
    Settings::registerDefault(PartnerWebController::kMusicHostSetting, "127.0.0.1:8890");
    Settings::registerDefault(PartnerWebController::kNewsPageSetting, "http://127.0.0.1:8890/news/");
    return true;
}();

} // namespace

void PartnerWebController::loadView()
{
    (void)settingDefaults;
    // The title is read once here, so barTitle must be final before the view loads.
    m_titleLabel = navbar::setBackAndTitle(*this, barTitle(), &ScreenBack::back);

    // The platform's web view draws its page without a scroll bounce.
    m_webView = webscreen::makeWebView(this);
    setView(m_webView);

    viewBuilt();
}

void PartnerWebController::screenDidLoad()
{
    setEdgesForExtendedLayout(ui::RectEdge::None);
    pageDidLoad();
}

void PartnerWebController::screenWillAppear(bool)
{
    const auto address = pageAddress();
    if (!address.empty())
        m_webView->loadRequest(address);
}

void PartnerWebController::webViewDidStartLoad(ui::WebView& webView)
{
    webscreen::startIndicator(m_indicator, webView);
}

void PartnerWebController::webViewDidFinishLoad(ui::WebView&)
{
    webscreen::stopIndicator(m_indicator);
}

void PartnerWebController::didFailLoadWithError(ui::WebView&, const std::string&)
{
    webscreen::stopIndicator(m_indicator);
}
