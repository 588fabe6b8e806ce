#pragma once
// A page from a URL (fetched with the HTTP client) or from HTML text. Its
// scripts never run: the page is shown as its plain visible text, and script
// evaluation answers only document.title and
// document.getElementById('ID').innerHTML from the loaded HTML ("" otherwise).

#include "Platform/UI/Views/TargetAction.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>

namespace net {
class HttpTask;
}

namespace ui {

class WebView;

enum class WebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual bool shouldStartLoadWithRequest(WebView& /*webView*/, const std::string& /*url*/,
                                            WebViewNavigationType /*navigationType*/)
    {
        return true;
    }
    virtual void webViewDidStartLoad(WebView& /*webView*/) {}
    virtual void webViewDidFinishLoad(WebView& /*webView*/) {}
    virtual void didFailLoadWithError(WebView& /*webView*/, const std::string& /*error*/) {}
};

class WebView : public View {
public:
    WebView();
    explicit WebView(const Rect& frame);
    ~WebView() override;

    std::string className() const override { return "WebView"; }
    void draw(DrawList& list) const override;

    WebViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(WeakRef<WebViewDelegate> delegate) { m_delegate = std::move(delegate); }
    bool scalesPageToFit() const { return m_scalesPageToFit; }
    void setScalesPageToFit(bool value) { changeProperty(m_scalesPageToFit, value); }
    // Whether scrolling past the page's edge springs back (the page's scroll view).
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool bounces() const { return m_bounces; }

    void loadRequest(const std::string& url);
    void loadHTMLString(const std::string& html, const std::string& baseURL);
    void stopLoading();
    bool isLoading() const { return m_loading; }
    // The address of the page shown (or loading).
    const std::string& url() const { return m_url; }
    const std::string& html() const { return m_html; }

    std::string stringByEvaluatingJavaScriptFromString(const std::string& script) const;

    // The page's text as a reader sees it: tags, scripts and styles gone.
    static std::string visibleText(const std::string& html);
    static std::string documentTitle(const std::string& html);
    // The inner HTML of the element with this id, or nullopt-like "" when absent.
    static std::string innerHTMLOfElement(const std::string& html, const std::string& id);

private:
    bool m_scalesPageToFit { false };
    WeakRef<WebViewDelegate> m_delegate;
    void finishLoad(const std::string& html);
    void failLoad(const std::string& error);

    std::string m_url;
    std::string m_html;
    std::string m_text;
    bool m_loading { false };
    bool m_bounces { true };
    std::shared_ptr<net::HttpTask> m_task;
    unsigned long long m_generation { 0 };
};

using WebViewPtr = std::shared_ptr<WebView>;

} // namespace ui
