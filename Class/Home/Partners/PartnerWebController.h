#pragma once
// The frame of the partner pages: a web view as large as the application
// frame, a back button and the page's title at the left of the bar, and a
// load indicator in the middle while a page loads. Each page builds its own
// address every time it is about to appear.

#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/UI/Controls/ActivityIndicatorView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controls/WebView.h"

#include <memory>
#include <string>

class PartnerWebController : public SuperViewController, public ui::WebViewDelegate {
public:
    SCREEN_CLASS(PartnerWebController)

    // The page address before any suffix; set by the opener where a page takes one.
    std::string url;

    void loadView() final;

    // ui::WebViewDelegate
    void webViewDidStartLoad(ui::WebView& webView) override;
    void webViewDidFinishLoad(ui::WebView& webView) override;
    void didFailLoadWithError(ui::WebView& webView, const std::string& error) override;

    const std::shared_ptr<ui::WebView>& webView() const { return m_webView; }
    const std::shared_ptr<ui::ActivityIndicatorView>& indicator() const { return m_indicator; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return m_titleLabel; }

    // Settings: the fixed pages and hosts of the partners.
    static constexpr const char* kPartnerPageSetting = "PARTNER_PAGE_LINK";
    static constexpr const char* kDiscountPageSetting = "DISCOUNT_PAGE_LINK";
    static constexpr const char* kMusicHostSetting = "MUSIC_HOST";
    static constexpr const char* kNewsPageSetting = "NEWS_PAGE_URL";
    static constexpr const char* kMusicKeySetting = "MUSIC_KEY";

protected:
    // The title the bar shows.
    virtual std::string barTitle() const = 0;
    // While the view is built, after the frame (the music and discounts beacons).
    virtual void viewBuilt() {}
    // After the view has loaded (the partner page's beacon, the music token).
    virtual void pageDidLoad() {}
    // The address to load at this appearance; "" loads nothing.
    virtual std::string pageAddress() = 0;

    void screenDidLoad() final;
    void screenWillAppear(bool animated) final;

private:
    std::shared_ptr<ui::WebView> m_webView;
    std::shared_ptr<ui::ActivityIndicatorView> m_indicator;
    std::shared_ptr<ui::Label> m_titleLabel;
};
