#pragma once
// A read-only text: one DrawText over its bounds. A change to what the text
// needs (text, font, lines) marks the label and its superview, which places
// it, for layout; every change marks it for display.

#include "Platform/UI/Text/AttributedString.h"
#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Views/View.h"

#include <optional>
#include <string>

namespace ui {

class Label : public View {
public:
    Label();
    explicit Label(const Rect& frame);
    std::string className() const override { return "Label"; }
    std::string displayText() const override { return m_attributedText ? m_attributedText->string() : m_text; }

    const std::string& text() const { return m_text; }
    void setText(const std::string& text);
    const Font& font() const { return m_font; }
    void setFont(const Font& font);
    Color textColor() const { return m_textColor; }
    void setTextColor(Color color);
    Color highlightedTextColor() const { return m_highlightedTextColor; }
    void setHighlightedTextColor(Color color);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    TextAlignment textAlignment() const { return m_textAlignment; }
    void setTextAlignment(TextAlignment alignment);
    // 0: as many as the bounds hold.
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(LineBreakMode mode);
    // Styled text, shown in place of text when set; its runs never pass as markup.
    const std::optional<AttributedString>& attributedText() const { return m_attributedText; }
    void setAttributedText(std::optional<AttributedString> text);

    // The size the text needs; a width or height of 0 in size means unlimited.
    Size sizeThatFits(Size size) const override;
    void draw(DrawList& list) const override;

private:
    void textSizeDidChange();

    std::string m_text;
    std::optional<AttributedString> m_attributedText;
    Font m_font { Font::systemFont(17) };
    Color m_textColor { Color::black() };
    Color m_highlightedTextColor { Color::white() };
    bool m_highlighted { false };
    bool m_enabled { true };
    TextAlignment m_textAlignment { TextAlignment::Left };
    int m_numberOfLines { 1 };
    LineBreakMode m_lineBreakMode { LineBreakMode::TruncateTail };
};

using LabelPtr = std::shared_ptr<Label>;

} // namespace ui
