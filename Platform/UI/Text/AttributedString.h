#pragma once
// Styled text: runs of text, each with its own inline style, over a base
// font. Labels draw and measure it with font attributes built from the runs;
// no text ever reaches the text engine as markup.

#include "Platform/UI/Views/Color.h"
#include "Platform/UI/Text/Font.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {

struct TextStyle {
    bool bold { false };
    bool italic { false };
    bool underline { false };
    bool strikethrough { false };
    std::optional<Color> color;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

class AttributedString {
public:
    AttributedString() = default;
    explicit AttributedString(Font baseFont) : baseFont(std::move(baseFont)) {}

    Font baseFont { Font::systemFont(15) };

    const std::vector<TextRun>& runs() const { return m_runs; }
    // Appends text in style, joining the last run when the style is the same.
    void append(const std::string& text, const TextStyle& style = {});
    // The plain text of all runs.
    std::string string() const;
    bool empty() const { return m_runs.empty(); }
    bool operator==(const AttributedString&) const = default;

private:
    std::vector<TextRun> m_runs;
};

} // namespace ui
