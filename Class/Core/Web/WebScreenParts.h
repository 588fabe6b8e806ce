#pragma once
// The parts every web page screen is built of besides its bar (navbar::): a
// web view as large as the application frame, and a load indicator in the
// middle of the page while it loads.

#include "Class/Core/Widgets/BackAndTitleBar.h"

#include "Platform/UI/Controls/ActivityIndicatorView.h"
#include "Platform/UI/Controls/WebView.h"

#include <memory>
#include <string>

namespace webscreen {

// The screen's web view, reporting to delegate.
std::shared_ptr<ui::WebView> makeWebView(ui::WeakRef<ui::WebViewDelegate> delegate);

// Centres the indicator in the page and starts it; it is made at the first load.
void startIndicator(std::shared_ptr<ui::ActivityIndicatorView>& indicator, ui::WebView& webView);

// Stops and hides it, when a load has ended either way: a page that fails shows
// no message, but the indicator must not spin on for good.
void stopIndicator(const std::shared_ptr<ui::ActivityIndicatorView>& indicator);

} // namespace webscreen
