/*
 * Shows plain or attributed text as one DrawText item. Every setter returns early on an unchanged
 * value; those that change the size the text needs go through textSizeDidChange, while colour,
 * highlight, enabled and alignment only mark for display. Attributed text, when set, takes the
 * place of the text and the font in both measuring and drawing.
 */
#include "Platform/UI/Text/Label.h"

#include "Platform/UI/Text/TextLayout.h"

namespace ui {

Label::Label()
{
    // Labels start with touches disabled.
    setUserInteractionEnabled(false);
}

Label::Label(const Rect& frame) : View(frame)
{
    setUserInteractionEnabled(false);
}

void Label::textSizeDidChange()
{
    setNeedsLayout();
    // The superview places this label and its size may change, so it is marked as well; a label
    // with no superview marks only itself.
    if (View* parent = superview())
        parent->setNeedsLayout();
    setNeedsDisplay();
}

void Label::setText(const std::string& text)
{
    if (text == m_text)
        return;
    m_text = text;
    textSizeDidChange();
}

void Label::setAttributedText(std::optional<AttributedString> text)
{
    // Compared whole, so setting an equal attributed string, or none twice, does nothing.
    if (text == m_attributedText)
        return;
    m_attributedText = std::move(text);
    textSizeDidChange();
}

void Label::setFont(const Font& font)
{
    if (font == m_font)
        return;
    m_font = font;
    textSizeDidChange();
}

void Label::setNumberOfLines(int lines)
{
    if (lines == m_numberOfLines)
        return;
    m_numberOfLines = lines;
    textSizeDidChange();
}

void Label::setLineBreakMode(LineBreakMode mode)
{
    if (mode == m_lineBreakMode)
        return;
    m_lineBreakMode = mode;
    textSizeDidChange();
}

void Label::setTextColor(Color color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    setNeedsDisplay();
}

void Label::setHighlightedTextColor(Color color)
{
    if (color == m_highlightedTextColor)
        return;
    m_highlightedTextColor = color;
    setNeedsDisplay();
}

void Label::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    setNeedsDisplay();
}

void Label::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment)
{
    if (alignment == m_textAlignment)
        return;
    m_textAlignment = alignment;
    setNeedsDisplay();
}

Size Label::sizeThatFits(Size size) const
{
    if (m_attributedText)
        return measureAttributedText(*m_attributedText, size, m_numberOfLines, m_lineBreakMode);
    return measureText(m_text, m_font, size, m_numberOfLines, m_lineBreakMode);
}

void Label::draw(DrawList& list) const
{
    // A label shows nothing outside its bounds; with no room it shows nothing.
    if (displayText().empty() || bounds().width() <= 0 || bounds().height() <= 0)
        return;
    DrawText item;
    // Plain text and font by default; attributed text replaces the string and the font and adds
    // its runs.
    item.text = m_text;
    item.font = m_font;
    if (m_attributedText) {
        item.text = m_attributedText->string();
        item.font = m_attributedText->baseFont;
        item.runs = m_attributedText->runs();
    }
    item.color = m_highlighted ? m_highlightedTextColor : m_textColor;
    // Disabled text keeps its hue at 44% of its alpha: opaque black becomes alpha 0.44.
    if (!m_enabled)
        item.color = item.color.withAlpha(item.color.a * 0.44);
    // In the label's own coordinates, covering its whole bounds.
    item.rect = { 0, 0, bounds().width(), bounds().height() };
    item.alignment = m_textAlignment;
    item.numberOfLines = m_numberOfLines;
    item.lineBreakMode = m_lineBreakMode;
    item.centerVertically = true;
    list.add(std::move(item));
}

} // namespace ui
