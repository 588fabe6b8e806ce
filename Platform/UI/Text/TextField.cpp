/*
 * Implements a one-line editable text control on top of EditedText (m_edited), which holds the
 * text and caret. The field filters typed text by keyboard type, asks the delegate through
 * approval() before each edit, and reports edits as control events. Responder callbacks switch
 * m_editing, which gates every input method and decides which views and clear button show.
 * shownLine() picks the part of displayText() that is painted, and shownCaret()/caretOfShown()
 * convert between caret bytes and shown bytes. draw() and touchesBegan() both go through
 * shownLine(), so a tap lands where the caret is painted.
 */
#include "Platform/UI/Text/TextField.h"

#include "Platform/UI/Views/Keyboard.h"
#include "Platform/UI/Text/TextLayout.h"

#include <algorithm>
#include <utility>

namespace ui {

namespace {

// Inset on both sides of the text for the Line, Bezel and RoundedRect borders.
constexpr double kRoundedInset = 7;
// Side of the square clear button, placed 5 points in from the right edge or from a shown right
// view.
constexpr double kClearButtonSize = 19;
// What the caret (a 2-point line one point after the text) takes at a full field's right edge.
constexpr double kCaretRoom = 3;
// shownCaret() and caretOfShown() scale by this string's byte size, so each dot is one UTF-16 unit
// of the real text.
const std::string kSecureDot = "\xE2\x80\xA2"; // •
const std::string kEllipsis = "\xE2\x80\xA6"; // …

// What the keyboard of this type can type at all.
std::string keepTypable(const std::string& text, KeyboardType type)
{
    // Number pads keep digits only; the phone pad also keeps + * #; the decimal pad also keeps the
    // point.
    auto allowed = [type](char c) {
        const bool digit = c >= '0' && c <= '9';
        switch (type) {
        case KeyboardType::NumberPad:
            return digit;
        case KeyboardType::PhonePad:
            return digit || c == '+' || c == '*' || c == '#';
        case KeyboardType::DecimalPad:
            return digit || c == '.';
        default:
            return true;
        }
    };
    // Other keyboard types skip the copy; for NumberPad, "12a3" becomes "123".
    if (type != KeyboardType::NumberPad && type != KeyboardType::PhonePad && type != KeyboardType::DecimalPad)
        return text;
    std::string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), allowed);
    return kept;
}

} // namespace

TextField::TextField() = default;

TextField::TextField(const Rect& frame)
    : Control(frame)
{
}

std::string TextField::displayText() const
{
    if (text().empty())
        return m_placeholder;
    if (!m_secureTextEntry)
        return text();
    std::string dots;
    // One dot per unit counted by utf16Length, so the dot count matches the UTF-16 ranges the
    // delegate sees.
    for (size_t i = 0; i < utf16Length(text()); ++i)
        dots += kSecureDot;
    return dots;
}

void TextField::contentDidChange()
{
    // Layout as well as display, because the clear button and side views depend on the text and
    // the editing state.
    setNeedsLayout();
    setNeedsDisplay();
}

void TextField::setText(const std::string& text)
{
    // Nothing is invalidated when m_edited reports no change.
    if (m_edited.setText(text))
        contentDidChange();
}

void TextField::setPlaceholder(const std::string& placeholder)
{
    if (changeProperty(m_placeholder, placeholder))
        setNeedsLayout();
}

void TextField::setFont(const Font& font)
{
    if (changeProperty(m_font, font))
        setNeedsLayout();
}

void TextField::setTextColor(Color color)
{
    changeProperty(m_textColor, color);
}

void TextField::setTextAlignment(TextAlignment alignment)
{
    changeProperty(m_textAlignment, alignment);
}

void TextField::setBorderStyle(TextBorderStyle style)
{
    if (changeProperty(m_borderStyle, style))
        setNeedsLayout();
}

void TextField::setSecureTextEntry(bool secure)
{
    changeProperty(m_secureTextEntry, secure);
}

void TextField::setLeftView(std::shared_ptr<View> view)
{
    // The old view is detached first, so replacing or clearing it leaves no stray subview.
    if (m_leftView)
        m_leftView->removeFromSuperview();
    m_leftView = std::move(view);
    if (m_leftView)
        addSubview(m_leftView);
    contentDidChange();
}

void TextField::setRightView(std::shared_ptr<View> view)
{
    if (m_rightView)
        m_rightView->removeFromSuperview();
    m_rightView = std::move(view);
    if (m_rightView)
        addSubview(m_rightView);
    contentDidChange();
}

// Depends on m_editing, so side views and the clear button change when editing begins or ends.
bool TextField::modeShows(TextFieldViewMode mode) const
{
    switch (mode) {
    case TextFieldViewMode::Never:
        return false;
    case TextFieldViewMode::WhileEditing:
        return m_editing;
    case TextFieldViewMode::UnlessEditing:
        return !m_editing;
    case TextFieldViewMode::Always:
        return true;
    }
    // Reached only for a value outside the enum.
    return false;
}

bool TextField::showsClearButton() const
{
    // An empty field never shows the clear button, whatever its mode.
    return !text().empty() && modeShows(m_clearButtonMode);
}

Rect TextField::leftViewRectForBounds(const Rect& b) const
{
    if (!m_leftView)
        return {};
    const Size s = m_leftView->frame().size;
    // The view keeps its own size, is flush with the left edge and is centred vertically.
    return { b.x(), b.midY() - s.height / 2, s.width, s.height };
}

Rect TextField::rightViewRectForBounds(const Rect& b) const
{
    if (!m_rightView)
        return {};
    const Size s = m_rightView->frame().size;
    return { b.maxX() - s.width, b.midY() - s.height / 2, s.width, s.height };
}

Rect TextField::clearButtonRectForBounds(const Rect& b) const
{
    double right = b.maxX() - 5;
    if (m_rightView && modeShows(m_rightViewMode))
        right = rightViewRectForBounds(b).minX() - 5;
    return { right - kClearButtonSize, b.midY() - kClearButtonSize / 2, kClearButtonSize, kClearButtonSize };
}

// Example: bounds x 0, width 200, RoundedRect, clear button shown, no right view: left 7, right =
// min(193, 200-5-19 = 176), giving x 7, width 169.
Rect TextField::textRectForBounds(const Rect& b) const
{
    double left = b.x(), right = b.maxX();
    if (m_borderStyle == TextBorderStyle::RoundedRect || m_borderStyle == TextBorderStyle::Bezel
        || m_borderStyle == TextBorderStyle::Line) {
        left += kRoundedInset;
        right -= kRoundedInset;
    }
    if (m_leftView && modeShows(m_leftViewMode))
        left = std::max(left, leftViewRectForBounds(b).maxX());
    if (m_rightView && modeShows(m_rightViewMode))
        right = std::min(right, rightViewRectForBounds(b).minX());
    if (showsClearButton())
        right = std::min(right, clearButtonRectForBounds(b).minX());
    // Clamped so a crowded field gets width 0 rather than a negative one.
    return { left, b.y(), std::max(0.0, right - left), b.height() };
}

Rect TextField::editingRectForBounds(const Rect& b) const
{
    return textRectForBounds(b);
}

void TextField::layoutSubviews()
{
    const Rect b = bounds();
    if (m_leftView) {
        // Hidden views still get a frame, so showing one needs only setHidden.
        m_leftView->setHidden(!modeShows(m_leftViewMode));
        m_leftView->setFrame(leftViewRectForBounds(b));
    }
    if (m_rightView) {
        m_rightView->setHidden(!modeShows(m_rightViewMode));
        m_rightView->setFrame(rightViewRectForBounds(b));
    }
}

size_t TextField::shownCaret() const
{
    // Secure text shows dots, so the byte caret becomes a UTF-16 offset times the dot's bytes; a
    // caret after "hé" (3 bytes, 2 units) becomes 2 dots' worth of bytes.
    return m_secureTextEntry ? kSecureDot.size() * utf16Offset(text(), caret()) : caret();
}

size_t TextField::caretOfShown(size_t shown) const
{
    // Division puts a shown offset inside a dot at that dot's start; plain offsets are clamped to
    // the text's size.
    return m_secureTextEntry ? byteOffsetOfUtf16(text(), shown / kSecureDot.size()) : std::min(shown, text().size());
}

TextField::ShownLine TextField::shownLine() const
{
    const Rect area = m_editing ? editingRectForBounds(bounds()) : textRectForBounds(bounds());
    DrawText text;
    text.rect = area;
    text.alignment = m_textAlignment;
    text.font = m_font;
    // The placeholder is grey and never shifted around the caret.
    if (this->text().empty()) {
        text.text = m_placeholder;
        text.color = Color::white(0.7);
        return { text };
    }
    text.text = displayText();
    text.color = m_textColor;
    if (!m_editing)
        return { text };
    // While editing, a text wider than the field gives way around the caret:
    // with the caret at its end (where typing goes) its head is cut with …;
    // with the caret inside, the head shows while the caret is within reach
    // of it, else as much before the caret as fits after a …; what follows
    // the caret is cut with … at the field's right edge. The caret then stands
    // inside the field.
    DrawText whole = text;
    // The whole line laid out in practically unlimited width with Clip, so caret x and hit indices
    // run along one unbroken line.
    whole.rect = { 0, area.y(), 1e6, area.height() };
    whole.lineBreakMode = LineBreakMode::Clip;
    const double width = measureText(text.text, m_font, { 0, 0 }, 1).width;
    if (width <= area.width())
        return { text };
    // kCaretRoom is kept free at the right so a caret at the full width stays inside the field.
    text.rect = { area.x(), area.y(), std::max(0.0, area.width() - kCaretRoom), area.height() };
    const size_t caret = shownCaret();
    // Caret at the end: the head is cut, so the end and the caret show.
    if (caret >= text.text.size()) {
        text.lineBreakMode = LineBreakMode::TruncateHead;
        return { text };
    }
    // Width left for characters once an ellipsis is placed in front.
    const double room = text.rect.width() - measureText(kEllipsis, m_font, { 0, 0 }, 1).width;
    const double caretX = caretRect(whole, caret).x();
    // The caret is within reach of the start, so the line is not shifted.
    if (caretX <= room)
        return { text };
    // Example: room 150 and caretX 400 start the slice at the first cursor position at or past x
    // 250, which keeps the caret within room after the ellipsis.
    size_t from = textIndexAt(whole, { caretX - room, area.midY() });
    if (caretRect(whole, from).x() < caretX - room)
        from = nextCursorPosition(text.text, from);
    text.text = kEllipsis + text.text.substr(from);
    // from is a byte offset into displayText(), and prefix is the ellipsis's bytes in front of it.
    return { text, from, kEllipsis.size() };
}

void TextField::draw(DrawList& list) const
{
    const Rect b = bounds();
    switch (m_borderStyle) {
    case TextBorderStyle::None:
        break;
    case TextBorderStyle::Line:
        list.add(DrawStroke { b, Color::black(), 1, 0 });
        break;
    case TextBorderStyle::Bezel:
        list.add(DrawStroke { b, Color::gray(), 1, 0 });
        break;
    case TextBorderStyle::RoundedRect:
        list.add(DrawFill { b, Color::white(), 5 });
        list.add(DrawStroke { b, Color::white(0.8), 0.5, 5 });
        break;
    }
    const ShownLine line = shownLine();
    if (!line.item.text.empty())
        list.add(line.item);
    if (m_editing) {
        const Rect area = editingRectForBounds(b);
        DrawText caretLine = line.item;
        // With empty text, the caret is measured on an empty line, not on the placeholder, so it
        // stands at the line's start.
        if (text().empty())
            caretLine.text.clear();
        // Example: from 10, prefix 3, shown caret 25 gives index 18; the min keeps a caret before
        // from at the prefix instead of underflowing.
        const size_t at = text().empty() ? 0 : line.prefix + shownCaret() - std::min(shownCaret(), line.from);
        const double x = std::min(caretRect(caretLine, at).x(), line.item.rect.maxX());
        // 1.2 times the point size, capped by the area's height; a 17-point font gives 20.4.
        const double caret = std::min(area.height(), m_font.pointSize * 1.2);
        list.add(DrawLine { { x + 1, area.midY() - caret / 2 }, { x + 1, area.midY() + caret / 2 }, tintColor(), 2 });
    }
    if (showsClearButton()) {
        const Rect clear = clearButtonRectForBounds(b);
        list.add(DrawEllipse { clear, Color::white(0.7), true, 1 });
        list.add(DrawLine { { clear.x() + 6, clear.y() + 6 }, { clear.maxX() - 6, clear.maxY() - 6 }, Color::white(), 1.5 });
        list.add(DrawLine { { clear.maxX() - 6, clear.y() + 6 }, { clear.x() + 6, clear.maxY() - 6 }, Color::white(), 1.5 });
    }
}

bool TextField::canBecomeFirstResponder() const
{
    if (!isEnabled())
        return false;
    // A field already editing answers true without asking the delegate again.
    if (isFirstResponder())
        return true;
    if (auto* d = m_delegate.get())
        return d->textFieldShouldBeginEditing(const_cast<TextField&>(*this));
    return true;
}

void TextField::didBecomeFirstResponder()
{
    m_editing = true;
    // Cleared directly, without asking the delegate, before the caret moves to the end.
    if (m_clearsOnBeginEditing)
        m_edited.setText({});
    m_edited.moveCaretToEnd();
    contentDidChange();
    auto self = shared_from_this(); // the delegate may drop its last reference
    if (auto* d = m_delegate.get())
        d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEvents::EditingDidBegin);
    // The keyboard comes up after the delegate and the EditingDidBegin targets have run.
    Keyboard::show(m_inputView, m_inputAccessoryView);
}

bool TextField::shouldResignFirstResponder(bool /*forced*/)
{
    auto* d = m_delegate.get();
    // The forced flag is ignored; only the delegate can refuse.
    return d ? d->textFieldShouldEndEditing(*this) : true;
}

void TextField::didResignFirstResponder()
{
    auto self = shared_from_this();
    // Cleared before the delegate hears of it, so isEditing() is already false in
    // textFieldDidEndEditing.
    m_editing = false;
    contentDidChange();
    if (auto* d = m_delegate.get())
        d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEvents::EditingDidEnd);
    Keyboard::hide();
}

EditedText::Approval TextField::approval()
{
    // The closure holds this, so it must not outlive the field; with no delegate, every change is
    // approved.
    return [this](Range range, const std::string& replacement) {
        auto* d = m_delegate.get();
        return !d || d->shouldChangeCharactersInRange(*this, range, replacement);
    };
}

void TextField::textDidChange()
{
    contentDidChange();
    sendActionsForControlEvents(ControlEvents::EditingChanged);
}

void TextField::insertText(const std::string& typed)
{
    auto self = shared_from_this(); // the delegate may drop its last reference
    // Typing is filtered before insertion; when no text changes, no EditingChanged is sent.
    if (m_editing && m_edited.insert(keepTypable(typed, m_keyboardType), approval()))
        textDidChange();
}

void TextField::deleteBackward()
{
    auto self = shared_from_this();
    if (m_editing && m_edited.deleteBackward(approval()))
        textDidChange();
}

void TextField::moveCaret(CaretMove move)
{
    // Caret moves change no layout, so display alone is invalidated.
    if (m_editing && m_edited.moveCaret(move))
        setNeedsDisplay();
}

void TextField::returnKey()
{
    if (!m_editing)
        return;
    auto self = shared_from_this();
    const bool shouldReturn = m_delegate.get() ? m_delegate->textFieldShouldReturn(*this) : true;
    // Editing ends on Return only when the delegate agrees and targets listen for
    // EditingDidEndOnExit.
    if (shouldReturn && hasActions(ControlEvents::EditingDidEndOnExit)) {
        sendActionsForControlEvents(ControlEvents::EditingDidEndOnExit);
        resignFirstResponder();
    }
}

void TextField::touchesBegan(const Touch& touch)
{
    // Read from what shows as the click lands.
    const Point p = convertPointFromView(touch.windowLocation, nullptr);
    // Stays empty when not editing, when the text is empty or when the touch is outside the field;
    // m_edited is told either way.
    std::optional<size_t> landed;
    if (m_editing && !text().empty() && bounds().contains(p)) {
        const ShownLine line = shownLine();
        const size_t at = textIndexAt(line.item, p);
        // Example: prefix 3, from 10, index 7 gives shown offset 14; a touch on the ellipsis maps
        // to from.
        landed = caretOfShown(line.from + (at > line.prefix ? at - line.prefix : 0));
    }
    m_edited.touchLanded(landed);
    Control::touchesBegan(touch);
}

void TextField::touchesEnded(const Touch& touch)
{
    // Read before Control::touchesEnded runs.
    const bool wasTracking = isTracking();
    Control::touchesEnded(touch);
    const Point p = convertPointFromView(touch.windowLocation, nullptr);
    if (!wasTracking || !isEnabled() || !bounds().contains(p)) {
        m_edited.touchEnded(false);
        return;
    }
    // A clear-button tap drops the pending caret placement, then clears unless the delegate
    // refuses, and sends EditingChanged.
    if (m_editing && showsClearButton() && clearButtonRectForBounds(bounds()).contains(p)) {
        m_edited.touchEnded(false);
        auto self = shared_from_this();
        if (auto* d = m_delegate.get(); d && !d->textFieldShouldClear(*this))
            return;
        m_edited.setText({});
        textDidChange();
        return;
    }
    if (!m_editing)
        becomeFirstResponder();
    // Gets the editing state after becomeFirstResponder(), so a refused first responder places no
    // caret.
    if (m_edited.touchEnded(m_editing))
        setNeedsDisplay();
}

} // namespace ui
