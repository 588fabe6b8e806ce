/*
 * Builds the web page screen's page and its load indicator. makeWebView sizes the page to the
 * application frame and hands it the delegate. startIndicator and stopIndicator bracket each load,
 * with the indicator created lazily into the caller's own pointer.
 */
#include "Class/Core/Web/WebScreenParts.h"

#include "Platform/UI/Views/Window.h"

namespace webscreen {

std::shared_ptr<ui::WebView> makeWebView(ui::WeakRef<ui::WebViewDelegate> delegate)
{
    auto webView = ui::make<ui::WebView>(ui::Screen::main().applicationFrame());
    webView->setDelegate(std::move(delegate));
    return webView;
}

void startIndicator(std::shared_ptr<ui::ActivityIndicatorView>& indicator, ui::WebView& webView)
{
    // The indicator is made once, on the first load, and added to the page; later loads reuse it
    // through the caller's pointer.
    if (!indicator) {
        indicator = ui::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
        indicator->sizeToFit();
        webView.addSubview(indicator);
    }
    const auto bounds = webView.bounds();
    indicator->setCenter({ bounds.width() / 2, bounds.height() / 2 });
    indicator->startAnimating();
}

void stopIndicator(const std::shared_ptr<ui::ActivityIndicatorView>& indicator)
{
    // A load that ends before any start has no indicator yet, so there is nothing to stop.
    if (indicator)
        indicator->stopAnimating();
}

} // namespace webscreen
