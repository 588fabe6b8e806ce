/*
 * Every edit goes through replace, which asks the approval callback with the byte span converted
 * to UTF-16 units before changing anything, then leaves the caret after the inserted bytes; a
 * click stores the caret where it landed and applies it only if the text is unchanged when the
 * touch ends.
 */
#include "Platform/UI/Text/EditedText.h"

#include <utility>

namespace ui {

bool EditedText::setText(const std::string& text)
{
    if (m_text == text)
        return false;
    m_text = text;
    m_caret = m_text.size();
    return true;
}

bool EditedText::replace(size_t from, size_t to, const std::string& replacement, const Approval& approve)
{
    const size_t location = utf16Offset(m_text, from);
    // An empty approval lets every edit through; in "aé" a Backspace with the caret at 3 asks for
    // {1, 1}, since é is two bytes but one unit.
    if (approve && !approve({ location, utf16Offset(m_text, to) - location }, replacement))
        return false;
    m_text.replace(from, to - from, replacement);
    m_caret = from + replacement.size();
    return true;
}

bool EditedText::insert(const std::string& typed, const Approval& approve)
{
    if (typed.empty())
        return false;
    return replace(m_caret, m_caret, typed, approve);
}

bool EditedText::deleteBackward(const Approval& approve)
{
    if (m_caret == 0)
        return false;
    return replace(previousCursorPosition(m_text, m_caret), m_caret, {}, approve);
}

bool EditedText::moveCaret(CaretMove move)
{
    const size_t moved = movedCaret(m_text, m_caret, move);
    if (moved == m_caret)
        return false;
    m_caret = moved;
    return true;
}

void EditedText::touchLanded(std::optional<size_t> landed)
{
    m_touched.reset();
    if (landed)
        m_touched = TouchedCaret { m_text, cursorPositionAtOrBefore(m_text, *landed) };
}

bool EditedText::touchEnded(bool placesCaret)
{
    // Cleared on every call, so a stored touch is used at most once.
    const auto touched = std::exchange(m_touched, std::nullopt);
    if (!placesCaret || !touched || touched->text != m_text || touched->caret == m_caret)
        return false;
    m_caret = touched->caret;
    return true;
}

} // namespace ui
