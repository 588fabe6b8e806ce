/*
 * Parses HTML with libxml2's forgiving parser and walks the tree with an explicit stack, each
 * frame carrying the style inherited from its ancestors. Text nodes go through Builder, which
 * collapses white space and appends to an AttributedString; elements add bold, italic, underline,
 * strikethrough or a colour for their children, and p, div, li and br add line breaks. Each
 * element pushes a closing frame beneath its children, so its end is handled after them, and
 * finish strips the trailing breaks.
 */
#include "Platform/UI/Text/HtmlText.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <map>
#include <vector>

namespace ui {

namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trim(const std::string& text)
{
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

std::optional<Color> parseColour(const std::string& text)
{
    const std::string value = lower(trim(text));
    static const std::map<std::string, Color> names {
        { "black", Color::rgb255(0, 0, 0) },       { "white", Color::rgb255(255, 255, 255) },
        { "red", Color::rgb255(255, 0, 0) },       { "green", Color::rgb255(0, 128, 0) },
        { "blue", Color::rgb255(0, 0, 255) },      { "gray", Color::rgb255(128, 128, 128) },
        { "grey", Color::rgb255(128, 128, 128) },  { "yellow", Color::rgb255(255, 255, 0) },
        { "orange", Color::rgb255(255, 165, 0) },  { "purple", Color::rgb255(128, 0, 128) },
    };
    if (const auto named = names.find(value); named != names.end())
        return named->second;
    // Anything that is neither a listed name nor starts with # is rejected, rgb() forms included.
    if (value.empty() || value[0] != '#')
        return std::nullopt;
    std::string hex = value.substr(1);
    if (!std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return std::nullopt;
    if (hex.size() == 3)
        hex = { hex[0], hex[0], hex[1], hex[1], hex[2], hex[2] };
    // Only 3 or 6 digits pass, so #ff880080 is rejected.
    if (hex.size() != 6)
        return std::nullopt;
    // Each channel is two hex digits read as 0..255; the digits were all checked above, so stoi is
    // given only hex.
    const auto channel = [&](size_t at) { return static_cast<double>(std::stoi(hex.substr(at, 2), nullptr, 16)); };
    return Color::rgb255(channel(0), channel(2), channel(4));
}

// The colour of a style attribute's "color" declaration; every other declaration is ignored.
std::optional<Color> styleColour(const std::string& style)
{
    size_t start = 0;
    while (start < style.size()) {
        // The last declaration may have no semicolon; npos is cut down to the size so it runs to
        // the end.
        const size_t end = std::min(style.find(';', start), style.size());
        const std::string declaration = style.substr(start, end - start);
        const size_t colon = declaration.find(':');
        // The first color declaration wins: "color: red; color: blue" gives red.
        if (colon != std::string::npos && lower(trim(declaration.substr(0, colon))) == "color")
            return parseColour(declaration.substr(colon + 1));
        start = end + 1;
    }
    return std::nullopt;
}

std::string attribute(xmlNode* node, const char* name)
{
    // xmlGetProp hands back a copy the caller owns, so it is freed once copied into the string.
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value)
        return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

bool isDropped(const std::string& tag)
{
    static const char* const dropped[] = { "script", "style", "head", "title", "iframe", "object", "embed", "svg", "noscript" };
    return std::any_of(std::begin(dropped), std::end(dropped), [&](const char* name) { return tag == name; });
}

bool isBlock(const std::string& tag)
{
    return tag == "p" || tag == "div" || tag == "li";
}

class Builder {
public:
    explicit Builder(const Font& baseFont) : m_result(baseFont) {}

    void text(const std::string& raw, const TextStyle& style)
    {
        // Runs of white space show as one blank, and none at a line's start.
        std::string collapsed;
        for (const char c : raw) {
            // "  a \n b" at a line's start gives "a b": a blank only becomes pending and is
            // written before the next visible character, so trailing blanks never appear.
            const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
            if (blank) {
                if (!m_atLineStart && !m_pendingBlank)
                    m_pendingBlank = true;
                continue;
            }
            // A blank pending from an earlier text node goes out with this node's style: "a "
            // followed by a bold "b" gives a bold " b".
            if (m_pendingBlank) {
                collapsed += ' ';
                m_pendingBlank = false;
            }
            collapsed += c;
            m_atLineStart = false;
        }
        m_result.append(collapsed, style);
    }

    void lineBreak(const TextStyle& style)
    {
        // A blank pending at the line's end is dropped, not left before the break.
        m_pendingBlank = false;
        m_result.append("\n", style);
        m_atLineStart = true;
    }

    void blockEdge(const TextStyle& style)
    {
        // Only one break is added at a boundary between blocks, so "</p><p>" leaves a single line
        // break.
        if (!m_atLineStart)
            lineBreak(style);
    }

    // The text without the line breaks a closing block leaves at its end.
    AttributedString finish()
    {
        AttributedString trimmed(m_result.baseFont);
        std::vector<TextRun> runs = m_result.runs();
        // Walks back through the runs: a run left empty by stripping is removed and the walk goes
        // on to the one before.
        while (!runs.empty()) {
            auto& last = runs.back().text;
            while (!last.empty() && last.back() == '\n')
                last.pop_back();
            if (!last.empty())
                break;
            runs.pop_back();
        }
        for (const auto& run : runs)
            trimmed.append(run.text, run.style);
        return trimmed;
    }

private:
    AttributedString m_result;
    bool m_atLineStart { true };
    bool m_pendingBlank { false };
};

struct Frame {
    xmlNode* node;
    TextStyle style;
    bool closing;
};

TextStyle styleFor(xmlNode* node, const std::string& tag, TextStyle style)
{
    if (tag == "b" || tag == "strong")
        style.bold = true;
    else if (tag == "i" || tag == "em")
        style.italic = true;
    else if (tag == "u")
        style.underline = true;
    else if (tag == "s" || tag == "strike" || tag == "del")
        style.strikethrough = true;
    if (tag == "font")
        if (auto colour = parseColour(attribute(node, "color")))
            style.color = colour;
    // A style attribute's colour is read on every element and wins over a font tag's color
    // attribute.
    if (auto colour = styleColour(attribute(node, "style")))
        style.color = colour;
    return style;
}

} // namespace

AttributedString htmlToAttributedString(std::string_view html, const Font& baseFont)
{
    Builder builder(baseFont);
    // htmlReadMemory takes an int length, so larger input, like empty input, gives empty text.
    if (html.empty() || html.size() > static_cast<size_t>(INT_MAX))
        return builder.finish();
    // Recovery lets malformed markup still yield a tree; NONET keeps the parser off the network.
    const int options = HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER;
    htmlDocPtr document = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8", options);
    if (!document)
        return builder.finish();

    // Walked with a stack of its own: a document may nest as deep as its parser allows.
    std::vector<Frame> stack;
    std::vector<xmlNode*> roots;
    for (xmlNode* child = document->children; child; child = child->next)
        roots.push_back(child);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        stack.push_back({ *it, {}, false });

    while (!stack.empty()) {
        const Frame frame = stack.back();
        stack.pop_back();
        xmlNode* node = frame.node;
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            if (node->content)
                builder.text(reinterpret_cast<const char*>(node->content), frame.style);
            continue;
        }
        if (node->type != XML_ELEMENT_NODE)
            continue;
        const std::string tag = node->name ? lower(reinterpret_cast<const char*>(node->name)) : std::string();
        if (frame.closing) {
            // The closing frame carries the style the element inherited, so the break after a bold
            // paragraph is not bold.
            if (isBlock(tag))
                builder.blockEdge(frame.style);
            continue;
        }
        // Dropped elements are skipped with their whole subtree, since their children are never
        // pushed.
        if (isDropped(tag))
            continue;
        if (tag == "br") {
            builder.lineBreak(frame.style);
            continue;
        }
        if (isBlock(tag))
            builder.blockEdge(frame.style);
        // Children inherit this style; an element's tags only add to the parent's flags and never
        // clear them.
        const TextStyle style = styleFor(node, tag, frame.style);
        stack.push_back({ node, frame.style, true });
        std::vector<xmlNode*> children;
        for (xmlNode* child = node->children; child; child = child->next)
            children.push_back(child);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back({ *it, style, false });
    }
    xmlFreeDoc(document);
    return builder.finish();
}

} // namespace ui
