#include "Platform/UI/Text/TextField.h"

#include "Platform/UI/Views/Keyboard.h"
#include "Platform/UI/Text/TextLayout.h"

#include <algorithm>

namespace ui {

namespace {

constexpr double kRoundedInset = 7;
constexpr double kClearButtonSize = 19;
// What the caret (a 2-point line one point after the text) takes at a full field's right edge.
constexpr double kCaretRoom = 3;
const char* kSecureDot = "\xE2\x80\xA2"; // •

size_t codePointLength(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// What the keyboard of this type can type at all.
std::string keepTypable(const std::string& text, KeyboardType type)
{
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
    if (type != KeyboardType::NumberPad && type != KeyboardType::PhonePad && type != KeyboardType::DecimalPad)
        return text;
    std::string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), allowed);
    return kept;
}

} // namespace

size_t utf16Length(const std::string& text)
{
    size_t units = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t length = codePointLength(static_cast<unsigned char>(text[i]));
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

size_t lastCodePointBytes(const std::string& text)
{
    if (text.empty())
        return 0;
    size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    return text.size() - start;
}

TextField::TextField() = default;

TextField::TextField(const Rect& frame)
    : Control(frame)
{
}

std::string TextField::displayText() const
{
    if (m_text.empty())
        return m_placeholder;
    if (!m_secureTextEntry)
        return m_text;
    std::string dots;
    for (size_t i = 0; i < utf16Length(m_text); ++i)
        dots += kSecureDot;
    return dots;
}

void TextField::contentDidChange()
{
    setNeedsLayout();
    setNeedsDisplay();
}

void TextField::setText(const std::string& text)
{
    if (changeProperty(m_text, text))
        setNeedsLayout();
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
    return false;
}

bool TextField::showsClearButton() const
{
    return !m_text.empty() && modeShows(m_clearButtonMode);
}

Rect TextField::leftViewRectForBounds(const Rect& b) const
{
    if (!m_leftView)
        return {};
    const Size s = m_leftView->frame().size;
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
        m_leftView->setHidden(!modeShows(m_leftViewMode));
        m_leftView->setFrame(leftViewRectForBounds(b));
    }
    if (m_rightView) {
        m_rightView->setHidden(!modeShows(m_rightViewMode));
        m_rightView->setFrame(rightViewRectForBounds(b));
    }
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
    const Rect area = m_editing ? editingRectForBounds(b) : textRectForBounds(b);
    DrawText text;
    text.rect = area;
    text.alignment = m_textAlignment;
    text.font = m_font;
    if (m_text.empty()) {
        text.text = m_placeholder;
        text.color = Color::white(0.7);
    } else {
        text.text = displayText();
        text.color = m_textColor;
    }
    const double width = m_editing && !m_text.empty() ? measureText(displayText(), m_font, { 0, 0 }, 1).width : 0;
    // While editing, a text wider than the field shows its end, where the caret
    // is and what was typed last, and gives way at its head.
    // The caret then stands inside the field's right edge, after the text.
    const bool overflows = width > area.width();
    if (overflows) {
        text.lineBreakMode = LineBreakMode::TruncateHead;
        text.rect = { area.x(), area.y(), std::max(0.0, area.width() - kCaretRoom), area.height() };
    }
    if (!text.text.empty())
        list.add(text);
    if (m_editing) {
        const double x = overflows                                ? area.maxX() - kCaretRoom
                       : m_textAlignment == TextAlignment::Left   ? area.x() + width
                       : m_textAlignment == TextAlignment::Right ? area.maxX()
                                                                 : area.midX() + width / 2;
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
    if (isFirstResponder())
        return true;
    if (auto* d = m_delegate.get())
        return d->textFieldShouldBeginEditing(const_cast<TextField&>(*this));
    return true;
}

void TextField::didBecomeFirstResponder()
{
    m_editing = true;
    if (m_clearsOnBeginEditing)
        m_text.clear();
    contentDidChange();
    auto self = shared_from_this(); // the delegate may drop its last reference
    if (auto* d = m_delegate.get())
        d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEvents::EditingDidBegin);
    Keyboard::show(m_inputView, m_inputAccessoryView);
}

bool TextField::shouldResignFirstResponder(bool /*forced*/)
{
    auto* d = m_delegate.get();
    return d ? d->textFieldShouldEndEditing(*this) : true;
}

void TextField::didResignFirstResponder()
{
    auto self = shared_from_this();
    m_editing = false;
    contentDidChange();
    if (auto* d = m_delegate.get())
        d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEvents::EditingDidEnd);
    Keyboard::hide();
}

bool TextField::replace(Range range, size_t byteOffset, size_t byteLength, const std::string& replacement)
{
    auto self = shared_from_this();
    if (auto* d = m_delegate.get(); d && !d->shouldChangeCharactersInRange(*this, range, replacement))
        return false;
    m_text.replace(byteOffset, byteLength, replacement);
    contentDidChange();
    sendActionsForControlEvents(ControlEvents::EditingChanged);
    return true;
}

void TextField::insertText(const std::string& typed)
{
    if (!m_editing)
        return;
    const std::string text = keepTypable(typed, m_keyboardType);
    if (text.empty())
        return;
    replace({ utf16Length(m_text), 0 }, m_text.size(), 0, text);
}

void TextField::deleteBackward()
{
    if (!m_editing || m_text.empty())
        return;
    const size_t bytes = lastCodePointBytes(m_text);
    const size_t units = bytes == 4 ? 2 : 1;
    replace({ utf16Length(m_text) - units, units }, m_text.size() - bytes, bytes, {});
}

void TextField::returnKey()
{
    if (!m_editing)
        return;
    auto self = shared_from_this();
    const bool shouldReturn = m_delegate.get() ? m_delegate->textFieldShouldReturn(*this) : true;
    if (shouldReturn && hasActions(ControlEvents::EditingDidEndOnExit)) {
        sendActionsForControlEvents(ControlEvents::EditingDidEndOnExit);
        resignFirstResponder();
    }
}

void TextField::touchesEnded(const Touch& touch)
{
    const bool wasTracking = isTracking();
    Control::touchesEnded(touch);
    if (!wasTracking || !isEnabled())
        return;
    const Point p = convertPointFromView(touch.windowLocation, nullptr);
    if (!bounds().contains(p))
        return;
    if (m_editing && showsClearButton() && clearButtonRectForBounds(bounds()).contains(p)) {
        auto self = shared_from_this();
        if (auto* d = m_delegate.get(); d && !d->textFieldShouldClear(*this))
            return;
        m_text.clear();
        contentDidChange();
        sendActionsForControlEvents(ControlEvents::EditingChanged);
        return;
    }
    becomeFirstResponder();
}

} // namespace ui
