#pragma once
// The web page screen: a page full-screen under the navigation bar, a back
// button and the title at the left of the bar and, when the opener asks for
// it (gatherId 1), a share button at the right. A successful share is
// reported to the partner's share counter.

#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/UI/Controls/ActivityIndicatorView.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controls/WebView.h"

#include <memory>
#include <optional>
#include <string>

namespace net {
class HttpTask;
}

class KXHtmlViewController : public SuperViewController, public ui::WebViewDelegate {
public:
    SCREEN_CLASS(KXHtmlViewController)

    // Set by the opener before the screen is pushed.
    std::string name;
    std::optional<std::string> url; // unset: the default page; set but no address: nothing loads
    std::optional<std::string> PicUrl;
    int gatherId { 0 };
    long long shujuID { 0 }; // an item id: a 64-bit id stays whole

    void loadView() override;
    void screenDidLoad() override;
    // Shows the navigation bar: an opener that hides it (the message list)
    // would otherwise leave the page without its back button and title.
    void screenWillAppear(bool animated) override;

    void shareToSocial(ui::Button& sender);
    // The share report to the partner's counter.
    std::shared_ptr<net::HttpTask> addShare();

    // ui::WebViewDelegate
    void webViewDidStartLoad(ui::WebView& webView) override;
    void webViewDidFinishLoad(ui::WebView& webView) override;
    void didFailLoadWithError(ui::WebView& webView, const std::string& error) override;

    std::shared_ptr<ui::WebView> webView() const { return m_webView; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator() const { return m_indicator; }
    const ui::ButtonPtr& shareButton() const { return m_shareButton; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return m_titleLabel; }

    // Settings: the page shown without a url, and the product site every share links to.
    static constexpr const char* kDefaultPageSetting = "WEB_DEFAULT_PAGE";
    static constexpr const char* kProductSiteSetting = "PRODUCT_URL";
    static constexpr const char* kShareSuffix = "【Velmora】";
    static constexpr const char* kDefaultDescription = "欢迎下载Velmora,丰富你的校园生活";
    // The share icon of the bundle.
    static constexpr const char* kShareIcon = "share";

private:
    std::shared_ptr<ui::WebView> m_webView;
    std::shared_ptr<ui::ActivityIndicatorView> m_indicator;
    ui::ButtonPtr m_backButton;
    ui::ButtonPtr m_shareButton;
    std::shared_ptr<ui::Label> m_titleLabel;
};
