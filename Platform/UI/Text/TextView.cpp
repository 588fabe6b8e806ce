/*
 * A scrolling, editable multi-line text view. Its text and caret live in m_edited, which approves
 * each edit through the delegate. The text is measured with measureText to size the scroll content
 * and painted as one DrawText item plus a caret line. Every change goes through setNeedsLayout,
 * setNeedsDisplay and caretNeedsShowing; the next layoutSubviews then clamps the scroll offset
 * and, while editing, scrolls the caret's line into view once.
 */
#include "Platform/UI/Text/TextView.h"

#include "Platform/UI/Text/TextLayout.h"

#include "Platform/UI/Views/Keyboard.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ui {

TextView::TextView()
{
    setBackgroundColor(Color::white());
}

TextView::TextView(const Rect& frame)
    : ScrollView(frame)
{
    setBackgroundColor(Color::white());
}

void TextView::setText(const std::string& text)
{
    // A false result means the text is unchanged, so nothing is laid out again; the delegate's
    // textViewDidChange is not called from here.
    if (!m_edited.setText(text))
        return;
    setNeedsLayout();
    setNeedsDisplay();
    caretNeedsShowing();
}

std::string TextView::displayText() const
{
    // Secure entry shows nothing at all, not even the placeholder.
    if (m_secureTextEntry)
        return {};
    return text().empty() ? m_placeholder : text();
}

void TextView::setPlaceholder(const std::string& placeholder)
{
    if (changeProperty(m_placeholder, placeholder))
        setNeedsLayout();
}

void TextView::setFont(const Font& font)
{
    if (changeProperty(m_font, font))
        setNeedsLayout();
}

void TextView::setTextColor(Color color)
{
    changeProperty(m_textColor, color);
}

void TextView::setTextAlignment(TextAlignment alignment)
{
    changeProperty(m_textAlignment, alignment);
}

double TextView::textHeight() const
{
    // The text wraps at the width between the insets: a 320-point view with 8-point side insets
    // wraps at 304.
    const double width = bounds().width() - m_textContainerInset.left - m_textContainerInset.right;
    const std::string shown = displayText();
    // With no room or nothing to show the height is 0, so the content is only the insets.
    if (width <= 0 || shown.empty())
        return 0;
    return measureText(shown, m_font, { width, 0 }, 0, LineBreakMode::WordWrap).height;
}

DrawText TextView::textItem() const
{
    DrawText text;
    text.text = displayText();
    text.font = m_font;
    // An empty text shows the placeholder, in translucent white.
    text.color = this->text().empty() ? Color::white(0.7) : m_textColor;
    const Rect area = Rect { {}, bounds().size }.inset(m_textContainerInset);
    // The rect is at least as tall as the text, so a text taller than the view is laid out and
    // painted whole within the scrolled content.
    text.rect = { area.x(), area.y(), area.width(), std::max(area.height(), textHeight()) };
    text.alignment = m_textAlignment;
    text.numberOfLines = 0;
    text.lineBreakMode = LineBreakMode::WordWrap;
    text.centerVertically = false;
    return text;
}

void TextView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    const EdgeInsets inset = m_textContainerInset;
    // Rounded up to whole points, which the caret rectangle below matches.
    setContentSize({ bounds().width(), std::ceil(inset.top + textHeight() + inset.bottom) });
    // An offset is left alone while the user drags or it decelerates.
    if (!isDragging() && !isDecelerating()) {
        // A text that became shorter leaves no offset past its end.
        const Point min = minimumContentOffset(), max = maximumContentOffset();
        const Point offset = contentOffset();
        const Point within { std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y) };
        if (!(within == offset))
            setContentOffset(within);
    }
    // The flag is cleared even when not editing, so an old request never scrolls later.
    if (std::exchange(m_caretNeedsShowing, false) && m_editing) {
        // The caret's line, with the inset above and below it, as at the
        // text's ends, in whole points as the content's height is.
        const Rect line = caretRect(textItem(), caret());
        const double top = std::floor(line.y() - inset.top);
        // For a line at y 40.3 and 17 high with 8-point insets, the top is floor(32.3) = 32 and
        // the height ceil(57.3 + 8) − 32 = 34.
        scrollRectToVisible({ line.x(), top, 0, std::ceil(line.maxY() + inset.bottom) - top }, false);
    }
}

void TextView::caretNeedsShowing()
{
    if (!m_editing)
        return;
    m_caretNeedsShowing = true;
    setNeedsLayout();
}

void TextView::draw(DrawList& list) const
{
    DrawText text = textItem();
    if (!text.text.empty())
        list.add(text);
    if (m_editing) {
        // The caret is a 2-point line in the tint colour, one point after the
        // text, the height of its line; an empty view has it where typing starts.
        if (this->text().empty())
            text.text.clear();
        const Rect caret = caretRect(text, this->caret());
        // Kept within the text rect's right edge so a caret at a line's end still shows.
        const double x = std::min(caret.x() + 1, text.rect.maxX());
        list.add(DrawLine { { x, caret.y() }, { x, caret.maxY() }, tintColor(), 2 });
    }
    ScrollView::draw(list);
}

bool TextView::canBecomeFirstResponder() const
{
    if (!m_editable)
        return false;
    // The delegate is asked only before editing begins, not again while it lasts.
    if (isFirstResponder())
        return true;
    if (auto* d = m_delegate.get())
        return d->textViewShouldBeginEditing(const_cast<TextView&>(*this));
    return true;
}

void TextView::didBecomeFirstResponder()
{
    // Holds the view alive while the delegate runs, as the other handlers do.
    auto self = shared_from_this();
    m_editing = true;
    // Each time editing begins the caret starts at the text's end.
    m_edited.moveCaretToEnd();
    setNeedsDisplay();
    caretNeedsShowing();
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
    m_caretNeedsShowing = false;
    setNeedsDisplay();
    if (auto* d = m_delegate.get())
        d->textViewDidEndEditing(*this);
    Keyboard::hide();
}

EditedText::Approval TextView::approval()
{
    return [this](Range range, const std::string& replacement) {
        auto* d = m_delegate.get();
        // With no delegate every change is approved.
        return !d || d->shouldChangeTextInRange(*this, range, replacement);
    };
}

void TextView::textDidChange()
{
    setNeedsLayout();
    setNeedsDisplay();
    caretNeedsShowing();
    if (auto* d = m_delegate.get())
        d->textViewDidChange(*this);
}

void TextView::insertText(const std::string& text)
{
    auto self = shared_from_this(); // the delegate may drop its last reference
    if (m_editing && m_edited.insert(text, approval()))
        textDidChange();
}

void TextView::deleteBackward()
{
    auto self = shared_from_this();
    if (m_editing && m_edited.deleteBackward(approval()))
        textDidChange();
}

void TextView::moveCaret(CaretMove move)
{
    if (!m_editing || !m_edited.moveCaret(move))
        return;
    setNeedsDisplay();
    caretNeedsShowing();
}

void TextView::returnKey()
{
    // A newline is an ordinary insertion, so the delegate can refuse it.
    insertText("\n");
}

void TextView::touchesBegan(const Touch& touch)
{
    // Read from what shows as the click lands. A secure view shows nothing
    // to point into.
    const Point p = convertPointFromView(touch.windowLocation, nullptr);
    std::optional<size_t> landed;
    // Nothing is recorded when not yet editing, so a click that begins editing leaves the caret at
    // the end.
    if (m_editing && !text().empty() && !m_secureTextEntry && bounds().contains(p))
        landed = textIndexAt(textItem(), p);
    m_edited.touchLanded(landed);
}

void TextView::touchesEnded(const Touch& touch)
{
    // A touch ending outside the view places no caret.
    if (!bounds().contains(convertPointFromView(touch.windowLocation, nullptr))) {
        m_edited.touchEnded(false);
        return;
    }
    if (!m_editing)
        becomeFirstResponder();
    // Where the click landed is in view: placing the caret there scrolls nothing.
    if (m_edited.touchEnded(m_editing))
        setNeedsDisplay();
}

} // namespace ui
