/*
 * Shows the bundled index.html in a full-screen web view, with a spinning indicator while the page
 * loads. The page is loaded again on every appearance, and the web view's delegate calls start and
 * stop the indicator.
 */
#include "Class/Wifi/WIFIMessageViewController.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/UI/Views/Window.h"

#include <fstream>
#include <sstream>

void WIFIMessageViewController::loadView()
{
    m_webView = ui::make<ui::WebView>(ui::Screen::main().applicationFrame());
    m_webView->setDelegate(this);
    m_webView->setBounces(false);
    setView(m_webView);
}

void WIFIMessageViewController::screenDidLoad()
{
    setTitle("注意事项");
    setEdgesForExtendedLayout(ui::RectEdge::None);
}

void WIFIMessageViewController::screenWillAppear(bool)
{
    // A missing file gives an empty page.
    std::ifstream file(foundation::Paths::resourcePath("index.html"), std::ios::binary);
    std::ostringstream html;
    html << file.rdbuf();
    // The base URL points at the resources folder, so relative links in the page resolve to files
    // beside it.
    const std::string base = "file://" + foundation::Paths::resourcesDir().string() + "/";
    m_webView->loadHTMLString(html.str(), base);
}

void WIFIMessageViewController::webViewDidStartLoad(ui::WebView&)
{
    // Each start of a load makes a new indicator, and m_indicator points only at the newest one.
    m_indicator = ui::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
    m_indicator->setCenter(view()->center());
    view()->addSubview(m_indicator);
    m_indicator->startAnimating();
}

void WIFIMessageViewController::webViewDidFinishLoad(ui::WebView&)
{
    // A finish that no started load preceded has no indicator to stop.
    if (!m_indicator)
        return;
    m_indicator->stopAnimating();
    m_indicator->setHidden(true);
}
