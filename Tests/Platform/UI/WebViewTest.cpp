/*
 * Tests for the web view's loading, delegate reporting, script answers and text drawing. A load,
 * from an HTML string or over HTTP, reports to the delegate as "shouldStart", then "start", then
 * "finish" or "fail". Recorder logs those calls, and settled() reads the last one so runUntil can
 * wait for a load to end. The page's own scripts never run, and script evaluation answers only a
 * narrow set of title and innerHTML expressions.
 */
#include "Platform/UI/Controls/WebView.h"
#include "Tests/Platform/UI/ControllerTestSupport.h"
#include "Tests/Support/LoopbackHttpServer.h"

#include <gmock/gmock.h>

using namespace uitest;
using ::testing::ElementsAre;

namespace {

// The page mixes cases: a padded, entity-escaped title, a script that would overwrite both the
// title and desc_content if it ran, nested blocks, a style sheet, a paragraph inside a comment and
// escaped text.
const char* kPage = R"(<html><head><title> 校园 &amp; 生活 </title>
<script>document.title = "hijacked"; document.getElementById('desc_content').innerHTML = "hijacked";</script>
</head><body><p id="desc_content">欢迎<b>来</b>这里</p>
<div id='outer'><div>inner</div> tail</div>
<style>p { color: red }</style>
<!-- <p id="hidden">comment</p> -->
<p>Second &lt;line&gt;</p></body></html>)";

class Recorder : public ui::WebViewDelegate {
public:
    bool shouldStartLoadWithRequest(ui::WebView&, const std::string& url, ui::WebViewNavigationType) override
    {
        calls.push_back("shouldStart " + url);
        // When allow is false the load is refused, and the tests expect no "start" afterwards.
        return allow;
    }
    void webViewDidStartLoad(ui::WebView&) override { calls.push_back("start"); }
    void webViewDidFinishLoad(ui::WebView&) override { calls.push_back("finish"); }
    void didFailLoadWithError(ui::WebView&, const std::string&) override { calls.push_back("fail"); }
    bool allow { true };
    std::vector<std::string> calls;
};

// A loopback server that answers "/page" with the page and anything else with 404.
class PageServer {
public:
    PageServer()
    {
        // Only "/page" is registered, so any other path such as "/missing" gets httplib's 404.
        m_http.http().Get("/page", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(kPage, "text/html; charset=utf-8");
        });
        m_http.http().set_keep_alive_max_count(1);
        // A failed start is only reported, so the test goes on and fails later at its load.
        EXPECT_TRUE(m_http.start()) << "the page server does not accept";
    }
    std::string url(const std::string& path) const { return m_http.url(path); }

private:
    testsupport::LoopbackHttpServer m_http;
};

class WebViewTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        web = ui::make<ui::WebView>(ui::Rect { 0, 64, 320, 504 });
        web->setDelegate(delegate);
    }
    bool settled() const
    {
        // An empty log counts as not settled, so runUntil keeps waiting until a load has ended.
        return !delegate->calls.empty() && (delegate->calls.back() == "finish" || delegate->calls.back() == "fail");
    }
    std::shared_ptr<Recorder> delegate = std::make_shared<Recorder>();
    std::shared_ptr<ui::WebView> web;
};

TEST_F(WebViewTest, ScriptEvaluationAnswersOnlyTitleAndInnerHtmlFromTheLoadedPage)
{
    web->loadHTMLString(kPage, "http://127.0.0.1/");
    ASSERT_TRUE(testsupport::runUntil([&] { return settled(); }));
    struct Case {
        const char* script;
        const char* answer;
    };
    // The title is trimmed and its entities decoded, and either quote style and surrounding spaces
    // or a semicolon are accepted. An id inside a comment is not found. Any other expression,
    // including a concatenation, gives "".
    const Case cases[] = {
        { "document.title", "校园 & 生活" },
        { " document.title; ", "校园 & 生活" },
        { "document.getElementById('desc_content').innerHTML", "欢迎<b>来</b>这里" },
        { "document.getElementById(\"desc_content\").innerHTML", "欢迎<b>来</b>这里" },
        { "document.getElementById('outer').innerHTML", "<div>inner</div> tail" },
        { "document.getElementById('hidden').innerHTML", "" },
        { "document.getElementById('nope').innerHTML", "" },
        { "document.body.innerHTML", "" },
        { "alert(1)", "" },
        { "document.title + 'x'", "" },
    };
    for (const auto& k : cases)
        EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString(k.script), k.answer) << k.script;
}

TEST_F(WebViewTest, APagesScriptNeverRunsNorShows)
{
    web->loadHTMLString(kPage, "http://127.0.0.1/");
    ASSERT_TRUE(testsupport::runUntil([&] { return settled(); }));
    // The title still comes from the title element, which shows the page's script never ran.
    EXPECT_NE(web->stringByEvaluatingJavaScriptFromString("document.title"), "hijacked");
    const std::string text = ui::WebView::visibleText(kPage);
    // Inline tags such as b become spaces and block elements become line breaks. Script, style and
    // comments are dropped and entities are decoded.
    EXPECT_EQ(text, "欢迎 来 这里\ninner\ntail\nSecond <line>");
    ui::DrawList list;
    web->draw(list);
    // The whole view draws as one text item holding exactly the visible text.
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(std::get<ui::DrawText>(list.items()[0]).text, text);
}

TEST_F(WebViewTest, HtmlTextLoadsOnTheNextTurnWithStartAndFinish)
{
    web->loadHTMLString("<title>t</title>", "http://127.0.0.1/base");
    // shouldStart and start come at once, inside the call, while finish waits for a later turn of
    // the event loop.
    EXPECT_THAT(delegate->calls, ElementsAre("shouldStart http://127.0.0.1/base", "start"));
    EXPECT_TRUE(web->isLoading());
    ASSERT_TRUE(testsupport::runUntil([&] { return settled(); }));
    EXPECT_FALSE(web->isLoading());
    // With an HTML string, url() reports the base URL passed in.
    EXPECT_EQ(web->url(), "http://127.0.0.1/base");
}

TEST_F(WebViewTest, ARequestLoadsThePageOverHttp)
{
    PageServer server;
    web->loadRequest(server.url("/page"));
    ASSERT_TRUE(testsupport::runUntil([&] { return settled(); }));
    EXPECT_THAT(delegate->calls, ElementsAre("shouldStart " + server.url("/page"), "start", "finish"));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "校园 & 生活");
}

TEST_F(WebViewTest, AFailedLoadReportsTheErrorAndKeepsThePreviousPage)
{
    PageServer server;
    // An empty base URL is accepted for a string load.
    web->loadHTMLString("<title>old</title>", "");
    ASSERT_TRUE(testsupport::runUntil([&] { return settled(); }));
    delegate->calls.clear();
    web->loadRequest(server.url("/missing"));
    ASSERT_TRUE(testsupport::runUntil([&] { return settled(); }));
    EXPECT_THAT(delegate->calls, ElementsAre("shouldStart " + server.url("/missing"), "start", "fail"));
    // The 404 leaves the earlier document in place, so evaluation still answers from it.
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "old");
}

TEST_F(WebViewTest, ARefusedRequestStartsNothing)
{
    delegate->allow = false;
    web->loadRequest("http://127.0.0.1:1/never");
    // A refused request reports only shouldStart: no load starts and nothing is fetched.
    EXPECT_THAT(delegate->calls, ElementsAre("shouldStart http://127.0.0.1:1/never"));
    EXPECT_FALSE(web->isLoading());
}

} // namespace
