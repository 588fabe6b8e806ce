/*
 * Turns a label's text into one DrawText item over its bounds and measures the same text with the
 * same line count and break mode. When attributedText is set, its string, base font and runs
 * replace text and font in both drawing and measuring.
 */
#include "Platform/UI/Label.h"

#include "Platform/UI/TextLayout.h"

namespace ui {

Label::Label()
{
    userInteractionEnabled = false;
}

Label::Label(const Rect& frame) : View(frame)
{
    userInteractionEnabled = false;
}

Size Label::sizeThatFits(Size size) const
{
    if (attributedText)
        return measureAttributedText(*attributedText, size, numberOfLines, lineBreakMode);
    return measureText(text, font, size, numberOfLines, lineBreakMode);
}

void Label::draw(DrawList& list) const
{
    // Nothing is drawn for empty text, so an empty label adds no item to the list.
    if (displayText().empty())
        return;
    DrawText item;
    // Plain text and font go in first; attributed text then overwrites both.
    item.text = text;
    item.font = font;
    if (attributedText) {
        item.text = attributedText->string();
        item.font = attributedText->baseFont;
        item.runs = attributedText->runs();
    }
    item.color = highlighted ? highlightedTextColor : textColor;
    // A disabled label keeps its colour at 44% of its alpha: alpha 1.0 becomes 0.44.
    if (!enabled)
        item.color = item.color.withAlpha(item.color.a * 0.44);
    item.rect = { 0, 0, bounds().width(), bounds().height() };
    item.alignment = textAlignment;
    item.numberOfLines = numberOfLines;
    item.lineBreakMode = lineBreakMode;
    item.centerVertically = true;
    list.add(std::move(item));
}

} // namespace ui
