#include "Platform/UI/Text/TextView.h"

#include "Platform/UI/Text/TextLayout.h"

#include "Platform/UI/Views/Keyboard.h"

#include <algorithm>
#include <utility>

namespace ui {

TextView::TextView()
{
    setBackgroundColor(Color::white());
    // Lines moved up out of its area while it shows its end are cut at its edge.
    setClipsToBounds(true);
}

TextView::TextView(const Rect& frame)
    : View(frame)
{
    setBackgroundColor(Color::white());
    setClipsToBounds(true);
}

void TextView::setText(const std::string& text)
{
    if (changeProperty(m_text, text))
        m_caret = m_text.size();
}

std::string TextView::displayText() const
{
    if (m_secureTextEntry)
        return {};
    return m_text.empty() ? m_placeholder : m_text;
}

void TextView::setPlaceholder(const std::string& placeholder)
{
    changeProperty(m_placeholder, placeholder);
}

void TextView::setFont(const Font& font)
{
    changeProperty(m_font, font);
}

void TextView::setTextColor(Color color)
{
    changeProperty(m_textColor, color);
}

void TextView::setTextAlignment(TextAlignment alignment)
{
    changeProperty(m_textAlignment, alignment);
}

DrawText TextView::textItem() const
{
    DrawText text;
    text.text = displayText();
    text.font = m_font;
    text.color = m_text.empty() ? Color::white(0.7) : m_textColor;
    const Rect area = bounds().inset(m_textContainerInset);
    text.rect = area;
    text.alignment = m_textAlignment;
    text.numberOfLines = 0;
    text.lineBreakMode = LineBreakMode::WordWrap;
    text.centerVertically = false;
    // While it is edited, a text taller than the view shows its last lines,
    // where the typing goes, as a text view scrolls to its caret; the lines
    // above move up past the top edge. A caret moved up out of sight brings
    // its line down to the top.
    if (m_editing && !m_text.empty() && area.width() > 0) {
        const double needed = measureText(text.text, m_font, { area.width(), 0 }, 0, LineBreakMode::WordWrap).height;
        if (needed > area.height()) {
            text.rect = Rect { area.x(), area.maxY() - needed, area.width(), needed };
            const double hidden = area.y() - caretRect(text, m_caret).y();
            if (hidden > 0)
                text.rect = Rect { area.x(), text.rect.y() + hidden, area.width(), needed };
        }
    }
    return text;
}

void TextView::draw(DrawList& list) const
{
    DrawText text = textItem();
    if (!text.text.empty())
        list.add(text);
    if (!m_editing)
        return;
    // The caret is a 2-point line in the tint colour, one point after the
    // text, the height of its line; an empty view has it where typing starts.
    const Rect area = bounds().inset(m_textContainerInset);
    if (m_text.empty()) {
        text.text.clear();
        text.rect = area;
    }
    const Rect caret = caretRect(text, m_caret);
    const double x = std::min(caret.x() + 1, area.maxX());
    list.add(DrawLine { { x, caret.y() }, { x, caret.maxY() }, tintColor(), 2 });
}

bool TextView::canBecomeFirstResponder() const
{
    if (!m_editable)
        return false;
    if (isFirstResponder())
        return true;
    if (auto* d = m_delegate.get())
        return d->textViewShouldBeginEditing(const_cast<TextView&>(*this));
    return true;
}

void TextView::didBecomeFirstResponder()
{
    auto self = shared_from_this();
    m_editing = true;
    m_caret = m_text.size();
    setNeedsDisplay();
    if (auto* d = m_delegate.get())
        d->textViewDidBeginEditing(*this);
    Keyboard::show(m_inputView, m_inputAccessoryView);
}

bool TextView::shouldResignFirstResponder(bool /*forced*/)
{
    auto* d = m_delegate.get();
    return d ? d->textViewShouldEndEditing(*this) : true;
}

void TextView::didResignFirstResponder()
{
    auto self = shared_from_this();
    m_editing = false;
    setNeedsDisplay();
    if (auto* d = m_delegate.get())
        d->textViewDidEndEditing(*this);
    Keyboard::hide();
}

void TextView::replace(Range range, size_t byteOffset, size_t byteLength, const std::string& text)
{
    auto self = shared_from_this();
    if (auto* d = m_delegate.get(); d && !d->shouldChangeTextInRange(*this, range, text))
        return;
    m_text.replace(byteOffset, byteLength, text);
    m_caret = byteOffset + text.size();
    setNeedsDisplay();
    if (auto* d = m_delegate.get())
        d->textViewDidChange(*this);
}

void TextView::insertText(const std::string& text)
{
    if (!m_editing || text.empty())
        return;
    replace({ utf16Offset(m_text, m_caret), 0 }, m_caret, 0, text);
}

void TextView::deleteBackward()
{
    if (!m_editing || m_caret == 0)
        return;
    const size_t start = previousCharacter(m_text, m_caret);
    const size_t location = utf16Offset(m_text, start);
    replace({ location, utf16Offset(m_text, m_caret) - location }, start, m_caret - start, {});
}

void TextView::moveCaret(CaretMove move)
{
    if (m_editing)
        changeProperty(m_caret, movedCaret(m_text, m_caret, move));
}

void TextView::returnKey()
{
    insertText("\n");
}

void TextView::touchesBegan(const Touch& touch)
{
    // Where a click in the text being edited puts the caret, read from what
    // shows as it lands: a screen's own tap may end the editing before the
    // touch ends, and the view then begins it again. A secure view shows
    // nothing to point into.
    m_touchedCaret.reset();
    const Point p = convertPointFromView(touch.windowLocation, nullptr);
    if (m_editing && !m_text.empty() && !m_secureTextEntry && bounds().contains(p))
        m_touchedCaret = TouchedCaret { m_text, textIndexAt(textItem(), p) };
}

void TextView::touchesEnded(const Touch& touch)
{
    const auto touched = std::exchange(m_touchedCaret, std::nullopt);
    if (!bounds().contains(convertPointFromView(touch.windowLocation, nullptr)))
        return;
    if (!m_editing)
        becomeFirstResponder();
    if (touched && m_editing && touched->text == m_text)
        changeProperty(m_caret, touched->caret);
}

} // namespace ui
