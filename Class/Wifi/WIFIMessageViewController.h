#pragma once
// The WiFi notes: the bundle's "index.html" in a web view, read again each
// time the page comes into view, with the bundle folder as its base so its
// pictures and links resolve inside the bundle.

#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/UI/Controls/ActivityIndicatorView.h"
#include "Platform/UI/Controls/WebView.h"

class WIFIMessageViewController : public SuperViewController, public ui::WebViewDelegate {
public:
    SCREEN_CLASS(WIFIMessageViewController)

    void loadView() override;
    void webViewDidStartLoad(ui::WebView& webView) override;
    void webViewDidFinishLoad(ui::WebView& webView) override;

    const ui::WebViewPtr& webView() const { return m_webView; }
    const std::shared_ptr<ui::ActivityIndicatorView>& indicator() const { return m_indicator; }

protected:
    void screenDidLoad() override;
    void screenWillAppear(bool animated) override;

private:
    ui::WebViewPtr m_webView;
    std::shared_ptr<ui::ActivityIndicatorView> m_indicator;
};
