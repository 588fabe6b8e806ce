#pragma once
// The parts every web page screen is built of: picture buttons and the page's
// title at the left of the bar, a web view as large as the application frame,
// and a load indicator in the middle of the page while it loads.

#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/WebView.h"

#include <memory>
#include <string>

namespace webscreen {

// A 20 × 20 button of the bar showing this picture.
ui::ButtonPtr barButton(const char* picture);

// The back button, then the title in white, at the left of the bar; returns the title's label.
std::shared_ptr<ui::Label> setBackAndTitle(ui::NavigationItem& item, ui::ButtonPtr back, const std::string& title);

// The screen's web view, reporting to delegate.
std::shared_ptr<ui::WebView> makeWebView(ui::WeakRef<ui::WebViewDelegate> delegate);

// Centres the indicator in the page and starts it; it is made at the first load.
void startIndicator(std::shared_ptr<ui::ActivityIndicatorView>& indicator, ui::WebView& webView);

} // namespace webscreen
