/*
 * Loads a page either over HTTP or from a string, keeping its raw HTML plus a plain-text rendering
 * that draw() paints. Each load bumps m_generation. Every asynchronous completion carries the
 * generation it started with and is dropped if a later load or stopLoading has moved it on. Each
 * completion also holds only a weak pointer, so a view already destroyed is skipped. The helpers
 * in the anonymous namespace form a forgiving HTML scanner: parseTag reads one tag, skipRawText
 * steps over script and style bodies, and decodeEntities and collapseWhitespace clean text.
 * visibleText, documentTitle and innerHTMLOfElement are built from them.
 */
#include "Platform/UI/Controls/WebView.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace ui {

namespace {

// Casting through unsigned char keeps bytes above 127 from reaching std::tolower as negative
// values.
char lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool startsWithNoCase(std::string_view text, size_t at, std::string_view prefix)
{
    // Returns false when the prefix would run past the end of the text, so callers need not check
    // bounds themselves.
    if (at + prefix.size() > text.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (lower(text[at + i]) != lower(prefix[i]))
            return false;
    return true;
}

// Scans forward from 'from'. A 'from' past the end finds nothing and returns npos.
size_t findNoCase(std::string_view text, std::string_view needle, size_t from)
{
    for (size_t i = from; i + needle.size() <= text.size(); ++i)
        if (startsWithNoCase(text, i, needle))
            return i;
    return std::string_view::npos;
}

// Encodes one code point as 1 to 4 UTF-8 bytes. NUL, surrogates and values past U+10FFFF become
// U+FFFD. For example, 0xE9 gives the bytes 0xC3 0xA9.
void appendUtf8(std::string& out, unsigned long cp)
{
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Replaces named and numeric character references. Anything unrecognised keeps its '&' and the
// rest is copied as plain text, so "&foo;" stays as written.
std::string decodeEntities(std::string_view text)
{
    static const std::pair<const char*, const char*> named[] = {
        { "amp", "&" }, { "lt", "<" }, { "gt", ">" }, { "quot", "\"" }, { "apos", "'" }, { "nbsp", " " },
    };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out.push_back(text[i]);
            continue;
        }
        const size_t semi = text.find(';', i);
        // A reference may span at most 10 characters from '&' to ';'. That limit also caps numeric
        // references at 8 decimal or 7 hex digits, which stoul can read without overflow.
        if (semi == std::string_view::npos || semi - i > 10) {
            out.push_back('&');
            continue;
        }
        const std::string_view name = text.substr(i + 1, semi - i - 1);
        bool decoded = false;
        // "&#65;" and "&#x41;" both give 'A'. "&#;" and "&#x;" have no digits and stay literal.
        if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits(name.substr(hex ? 2 : 1));
            if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [hex](char c) {
                    return hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c));
                })) {
                appendUtf8(out, std::stoul(digits, nullptr, hex ? 16 : 10));
                decoded = true;
            }
        } else {
            for (auto& [key, value] : named)
                if (name == key) {
                    out += value;
                    decoded = true;
                }
        }
        // Jumping to ';' lets the loop's ++i resume just after the reference.
        if (decoded)
            i = semi;
        else
            out.push_back('&');
    }
    return out;
}

// Turns each run of spaces, tabs, newlines, carriage returns or form feeds into one space and
// drops leading and trailing runs: "  a \n b  " gives "a b".
std::string collapseWhitespace(std::string_view text)
{
    std::string out;
    bool space = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            // A run before any output is never written, and a trailing run has no following
            // character to write it.
            space = !out.empty();
            continue;
        }
        if (space)
            out.push_back(' ');
        space = false;
        out.push_back(c);
    }
    return out;
}

// One start tag: its lower-case name, attributes and where it ends.
struct Tag {
    std::string name;
    bool closing { false };
    bool selfClosing { false };
    std::vector<std::pair<std::string, std::string>> attributes;
    size_t end { 0 }; // just past '>'
};

// Reads the tag whose '<' is at 'at' into tag, lower-casing names and entity-decoding attribute
// values. It returns false for a '<' not followed by a letter (after an optional '/'), for an
// unclosed quote, and for text that ends before '>'. Callers then treat that '<' as text or step
// past it.
bool parseTag(std::string_view html, size_t at, Tag& tag)
{
    size_t i = at + 1;
    tag = {};
    if (i < html.size() && html[i] == '/') {
        tag.closing = true;
        ++i;
    }
    if (i >= html.size() || !std::isalpha(static_cast<unsigned char>(html[i])))
        return false;
    while (i < html.size() && (std::isalnum(static_cast<unsigned char>(html[i])) || html[i] == '-'))
        tag.name.push_back(lower(html[i++]));
    while (i < html.size()) {
        while (i < html.size() && std::isspace(static_cast<unsigned char>(html[i])))
            ++i;
        if (i >= html.size())
            return false;
        if (html[i] == '>') {
            tag.end = i + 1;
            return true;
        }
        // A '/' anywhere among the attributes marks the tag as self-closing, as in "<br/>".
        if (html[i] == '/') {
            tag.selfClosing = true;
            ++i;
            continue;
        }
        std::string name;
        while (i < html.size() && !std::isspace(static_cast<unsigned char>(html[i])) && html[i] != '=' && html[i] != '>'
               && html[i] != '/')
            name.push_back(lower(html[i++]));
        std::string value;
        while (i < html.size() && std::isspace(static_cast<unsigned char>(html[i])))
            ++i;
        // A bare attribute such as "hidden" gets an empty value. Unquoted values run until
        // whitespace or '>'.
        if (i < html.size() && html[i] == '=') {
            ++i;
            while (i < html.size() && std::isspace(static_cast<unsigned char>(html[i])))
                ++i;
            if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
                const char quote = html[i++];
                const size_t close = html.find(quote, i);
                if (close == std::string_view::npos)
                    return false;
                value = std::string(html.substr(i, close - i));
                i = close + 1;
            } else {
                while (i < html.size() && !std::isspace(static_cast<unsigned char>(html[i])) && html[i] != '>')
                    value.push_back(html[i++]);
            }
        }
        // A pair with an empty name is dropped, and one more character is skipped if needed so the
        // loop always advances.
        if (!name.empty())
            tag.attributes.emplace_back(std::move(name), decodeEntities(value));
        else if (i < html.size() && html[i] != '>')
            ++i;
    }
    return false;
}

// Elements that never have content or a close tag; innerHTMLOfElement returns "" for them.
bool isVoidElement(const std::string& name)
{
    static const char* names[] = { "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "wbr" };
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
}

// Past the end of a raw-text element's content (script, style), or npos.
size_t skipRawText(std::string_view html, const Tag& tag)
{
    // Closing tags and all other elements end at their own '>'.
    if (tag.closing || (tag.name != "script" && tag.name != "style"))
        return tag.end;
    // Script and style bodies are skipped whole, so a '<' inside them is never read as a tag. A
    // body with no close tag runs to the end of the page.
    const size_t close = findNoCase(html, "</" + tag.name, tag.end);
    if (close == std::string_view::npos)
        return html.size();
    const size_t gt = html.find('>', close);
    return gt == std::string_view::npos ? html.size() : gt + 1;
}

// Trims leading whitespace and trailing whitespace and semicolons: " document.title; " becomes
// "document.title".
std::string trimScript(const std::string& script)
{
    size_t begin = 0, end = script.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(script[begin])))
        ++begin;
    while (end > begin && (std::isspace(static_cast<unsigned char>(script[end - 1])) || script[end - 1] == ';'))
        --end;
    return script.substr(begin, end - begin);
}

} // namespace

WebView::WebView()
{
    setBackgroundColor(Color::white());
}

WebView::WebView(const Rect& frame)
    : View(frame)
{
    setBackgroundColor(Color::white());
}

WebView::~WebView()
{
    // Cancels a request still in flight. Its callback would also find the view gone through its
    // weak pointer.
    if (m_task)
        m_task->cancel();
}

std::string WebView::documentTitle(const std::string& html)
{
    // Finds the first "<title" in any case and takes the text from its '>' up to "</title",
    // decoded and collapsed. Any missing piece gives "".
    const size_t open = findNoCase(html, "<title", 0);
    if (open == std::string::npos)
        return {};
    const size_t start = html.find('>', open);
    if (start == std::string::npos)
        return {};
    const size_t close = findNoCase(html, "</title", start);
    if (close == std::string::npos)
        return {};
    return collapseWhitespace(decodeEntities(std::string_view(html).substr(start + 1, close - start - 1)));
}

std::string WebView::innerHTMLOfElement(const std::string& html, const std::string& id)
{
    const std::string_view page(html);
    Tag tag;
    // Comments are skipped whole, and non-matching tags are skipped through skipRawText, so an id
    // inside a comment, script or style never matches.
    for (size_t i = 0; i < page.size();) {
        if (page[i] != '<') {
            ++i;
            continue;
        }
        if (page.substr(i, 4) == "<!--") {
            const size_t end = page.find("-->", i + 4);
            i = end == std::string_view::npos ? page.size() : end + 3;
            continue;
        }
        if (!parseTag(page, i, tag)) {
            ++i;
            continue;
        }
        // Only an opening tag whose id equals 'id' exactly matches, and the first one in the page
        // wins.
        const bool match = !tag.closing && std::any_of(tag.attributes.begin(), tag.attributes.end(), [&](auto& a) {
            return a.first == "id" && a.second == id;
        });
        if (!match) {
            i = skipRawText(page, tag);
            continue;
        }
        if (tag.selfClosing || isVoidElement(tag.name))
            return {};
        // The content up to the close tag that balances this one.
        const size_t contentStart = tag.end;
        // A script or style body ends at the first close tag of the same name, or at the end of
        // the page.
        if (tag.name == "script" || tag.name == "style") {
            const size_t close = findNoCase(page, "</" + tag.name, contentStart);
            return std::string(page.substr(contentStart, (close == std::string_view::npos ? page.size() : close) - contentStart));
        }
        const std::string name = tag.name;
        // Only tags with the same name count. In "<div id=a><div></div>x</div>" the depth goes 1,
        // 2, 1, 0 and the result is "<div></div>x".
        int depth = 1;
        size_t j = contentStart;
        while (j < page.size()) {
            if (page[j] != '<') {
                ++j;
                continue;
            }
            Tag inner;
            if (!parseTag(page, j, inner)) {
                ++j;
                continue;
            }
            // Self-closing tags of the same name leave the depth alone. The HTML is returned as
            // written, with no entity decoding.
            if (inner.name == name && !inner.selfClosing) {
                depth += inner.closing ? -1 : 1;
                if (depth == 0)
                    return std::string(page.substr(contentStart, j - contentStart));
            }
            j = skipRawText(page, inner);
        }
        // Without a balancing close tag, the rest of the page is returned.
        return std::string(page.substr(contentStart));
    }
    return {};
}

std::string WebView::visibleText(const std::string& html)
{
    const std::string_view page(html);
    std::string raw;
    Tag tag;
    // Text outside tags is copied byte for byte. A '<' that parseTag rejects, as in "a < b", is
    // copied as text too.
    for (size_t i = 0; i < page.size();) {
        if (page[i] != '<') {
            raw.push_back(page[i++]);
            continue;
        }
        if (page.substr(i, 4) == "<!--") {
            const size_t end = page.find("-->", i + 4);
            i = end == std::string_view::npos ? page.size() : end + 3;
            continue;
        }
        // Doctypes, other "<!" declarations and "<?" instructions are dropped up to the next '>'.
        if (page.substr(i, 2) == "<!" || page.substr(i, 2) == "<?") {
            const size_t end = page.find('>', i);
            i = end == std::string_view::npos ? page.size() : end + 1;
            continue;
        }
        if (!parseTag(page, i, tag)) {
            raw.push_back(page[i++]);
            continue;
        }
        // The head and title elements are dropped together with their content, so the title is not
        // part of the visible text.
        if (!tag.closing && (tag.name == "head" || tag.name == "title")) {
            const size_t close = findNoCase(page, "</" + tag.name, tag.end);
            const size_t gt = close == std::string_view::npos ? std::string_view::npos : page.find('>', close);
            i = gt == std::string_view::npos ? page.size() : gt + 1;
            continue;
        }
        static const char* blocks[] = { "br", "p", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6", "section", "article", "table", "ul", "ol" };
        const bool block = std::any_of(std::begin(blocks), std::end(blocks), [&](const char* b) { return tag.name == b; });
        // Block tags become a line break and all other tags a space. "x<br>y" gives "x\ny", and
        // "<b>a</b>b" gives "a b".
        raw.push_back(block ? '\n' : ' ');
        i = skipRawText(page, tag);
    }
    // Lines of collapsed text, blank ones dropped.
    std::string out;
    // Lines are decoded only after splitting, so an encoded newline such as "&#10;" becomes a
    // space within its line. For example, "<p>a</p><p> b &amp; c</p>" gives the raw text "\na\n\n
    // b &amp; c\n" and the result "a\nb & c".
    size_t start = 0;
    // Using <= also visits the segment after the last newline, even an empty one. An empty page
    // yields one empty line, which is dropped.
    while (start <= raw.size()) {
        size_t end = raw.find('\n', start);
        if (end == std::string::npos)
            end = raw.size();
        const std::string line = collapseWhitespace(decodeEntities(std::string_view(raw).substr(start, end - start)));
        if (!line.empty()) {
            if (!out.empty())
                out.push_back('\n');
            out += line;
        }
        start = end + 1;
    }
    return out;
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) const
{
    // Only two exact expressions are understood after trimming; everything else returns "". The
    // answers come from m_html, which still holds the last finished page while a new one loads.
    const std::string code = trimScript(script);
    if (code == "document.title")
        return documentTitle(m_html);
    // The back-reference forces both quotes to be the same kind, and the id may not contain a
    // quote. Whitespace is allowed inside the parentheses.
    static const std::regex byId(R"(^document\.getElementById\(\s*(['"])([^'"]*)\1\s*\)\.innerHTML$)");
    std::smatch match;
    if (std::regex_match(code, match, byId))
        return innerHTMLOfElement(m_html, match[2].str());
    return {};
}

void WebView::loadRequest(const std::string& url)
{
    // Holds a strong reference while delegate callbacks run. This requires the view to be owned by
    // a std::shared_ptr.
    auto self = shared_from_this();
    // A veto changes nothing and leaves any current load running.
    if (auto* d = m_delegate.get(); d && !d->shouldStartLoadWithRequest(*this, url, WebViewNavigationType::Other))
        return;
    // Stopping first makes the old load's reply stale before the new generation is taken.
    stopLoading();
    m_url = url;
    m_loading = true;
    const auto generation = ++m_generation;
    if (auto* d = m_delegate.get())
        d->webViewDidStartLoad(*this);
    if (generation != m_generation)
        return; // the delegate started another load

    net::HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.replyKind = net::ReplyKind::Raw;
    std::weak_ptr<View> weakSelf = weak_from_this();
    m_task = net::HttpClient::shared().send(std::move(request), [weakSelf, generation](const net::HttpResult& result) {
        auto strong = weakSelf.lock();
        if (!strong)
            return;
        // The weak pointer was taken from this WebView, so the cast goes back to its own type.
        auto* web = static_cast<WebView*>(strong.get());
        // A reply from a superseded load is dropped without touching m_task, which may belong to
        // the newer load.
        if (generation != web->m_generation)
            return;
        // m_task is cleared before the delegate runs, so a load started from the delegate's
        // callback finds no task to cancel.
        web->m_task.reset();
        // Any outcome other than Failure counts as success and shows the body. An empty error text
        // becomes "load failed".
        if (result.outcome == net::HttpOutcome::Failure)
            web->failLoad(result.error.empty() ? "load failed" : result.error);
        else
            web->finishLoad(result.body);
    });
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL)
{
    auto self = shared_from_this();
    // The delegate is asked with baseURL as the request URL, and a veto changes nothing.
    if (auto* d = m_delegate.get(); d && !d->shouldStartLoadWithRequest(*this, baseURL, WebViewNavigationType::Other))
        return;
    stopLoading();
    m_url = baseURL;
    m_loading = true;
    const auto generation = ++m_generation;
    if (auto* d = m_delegate.get())
        d->webViewDidStartLoad(*this);
    // Like a fetched page, the text arrives on a later turn of the loop.
    std::weak_ptr<View> weakSelf = weak_from_this();
    // isLoading() stays true until the posted task runs. A later load, stopLoading, or a load
    // started from webViewDidStartLoad moves the generation, so this page is discarded when the
    // task runs.
    foundation::RunLoop::main().post([weakSelf, generation, html] {
        auto strong = weakSelf.lock();
        if (!strong)
            return;
        auto* web = static_cast<WebView*>(strong.get());
        if (generation == web->m_generation)
            web->finishLoad(html);
    });
}

void WebView::stopLoading()
{
    if (m_task) {
        m_task->cancel();
        m_task.reset();
    }
    // The generation is bumped only for a load in progress, which invalidates its pending reply or
    // posted HTML. No delegate method is called.
    if (m_loading)
        ++m_generation;
    m_loading = false;
}

void WebView::finishLoad(const std::string& html)
{
    // Keeps the view alive through the delegate call.
    auto self = shared_from_this();
    m_loading = false;
    m_html = html;
    // The visible text is computed once here, so draw() never reparses the page.
    m_text = visibleText(html);
    if (auto* d = m_delegate.get())
        d->webViewDidFinishLoad(*this);
}

void WebView::failLoad(const std::string& error)
{
    auto self = shared_from_this();
    // m_html and the shown text keep the previous page; only the loading flag changes.
    m_loading = false;
    if (auto* d = m_delegate.get())
        d->didFailLoadWithError(*this, error);
}

void WebView::draw(DrawList& list) const
{
    // Nothing is drawn until a page with visible text has loaded.
    if (m_text.empty())
        return;
    const Rect b = bounds();
    DrawText text;
    text.text = m_text;
    text.font = Font::systemFont(14);
    text.color = Color::black();
    // Uses an 8-point inset on every side, with sizes never below 0. The text wraps by word over
    // as many lines as it needs, starting from the top.
    text.rect = { b.x() + 8, b.y() + 8, std::max(0.0, b.width() - 16), std::max(0.0, b.height() - 16) };
    text.numberOfLines = 0;
    text.lineBreakMode = LineBreakMode::WordWrap;
    text.centerVertically = false;
    list.add(std::move(text));
}

} // namespace ui
