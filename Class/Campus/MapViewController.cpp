/*
 * Shows a school's map page in a web view. The page is loaded once, when the screen loads. Each
 * load start puts a new spinning indicator in the middle of the view, and the finish or the
 * failure of the load stops the last one made.
 */
#include "Class/Campus/MapViewController.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Widgets/BackAndTitleBar.h"
#include "Class/Core/Widgets/StandardAlerts.h"

#include "Platform/Net/UrlEncoding.h"
#include "Platform/UI/Views/Window.h"

std::shared_ptr<MapViewController> MapViewController::initWithSchoolId(const std::string& schoolId)
{
    auto map = std::make_shared<MapViewController>();
    map->m_schoolId = schoolId;
    return map;
}

std::string MapViewController::mapUrl(const std::string& schoolId)
{
    return ApiRequest::actionUrl(ApiApplication::School, "School/toSchoolMap") + "?school_id="
        + net::percentEncode(schoolId);
}

void MapViewController::screenDidLoad()
{
    navbar::setBackAndTitleInOneView(*this, kTitle, &ScreenBack::back);
    auto root = view();
    root->setBackgroundColor(ui::Color::rgb255(242, 242, 242));
    // Without a connection only the alert shows: no web view is made, so none of the delegate
    // calls below come.
    if (!connectToNetWork()) {
        StandardAlerts::showNetworkFailure();
        return;
    }
    // The web view takes the view's width but the main screen's full height.
    m_webView = ui::make<ui::WebView>(ui::Rect { 0, 0, root->bounds().width(), ui::Screen::main().size.height });
    m_webView->setDelegate(this);
    root->addSubview(m_webView);
    m_webView->loadRequest(mapUrl(m_schoolId));
}

void MapViewController::webViewDidStartLoad(ui::WebView&)
{
    auto root = view();
    // A new indicator is added on every start. An earlier one stays in the view, stopped, and only
    // the latest is kept in m_indicator.
    auto indicator = ui::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
    indicator->setCenter({ root->bounds().width() / 2, root->bounds().height() / 2 });
    root->addSubview(indicator);
    indicator->startAnimating();
    m_indicator = indicator;
}

void MapViewController::webViewDidFinishLoad(ui::WebView&)
{
    // A finish or failure before any start finds no indicator, hence the check.
    if (m_indicator)
        m_indicator->stopAnimating();
}

void MapViewController::didFailLoadWithError(ui::WebView&, const std::string&)
{
    if (m_indicator)
        m_indicator->stopAnimating();
}
