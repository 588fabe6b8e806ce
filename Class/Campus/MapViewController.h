#pragma once
// The school map: the server's map page of a school in a web view, with a
// waiting indicator for each load.

#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/UI/Controls/ActivityIndicatorView.h"
#include "Platform/UI/Controls/WebView.h"

#include <memory>
#include <string>

class MapViewController : public SuperViewController, public ui::WebViewDelegate {
public:
    SCREEN_CLASS(MapViewController)

    static constexpr const char* kTitle = "学校地图";

    static std::shared_ptr<MapViewController> initWithSchoolId(const std::string& schoolId);
    // The map page of a school; the id is escaped, so it stays one query value.
    static std::string mapUrl(const std::string& schoolId);

    bool connectToNetWork() const { return true; }

    // ui::WebViewDelegate
    void webViewDidStartLoad(ui::WebView& webView) override;
    void webViewDidFinishLoad(ui::WebView& webView) override;
    void didFailLoadWithError(ui::WebView& webView, const std::string& error) override;

    const std::string& schoolId() const { return m_schoolId; }
    const std::shared_ptr<ui::WebView>& webView() const { return m_webView; }
    const std::shared_ptr<ui::ActivityIndicatorView>& indicator() const { return m_indicator; }

protected:
    void screenDidLoad() override;

private:
    std::string m_schoolId;
    std::shared_ptr<ui::WebView> m_webView;
    std::shared_ptr<ui::ActivityIndicatorView> m_indicator;
};
