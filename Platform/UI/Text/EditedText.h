#pragma once
// The text of a field or a text view and its caret, and what typing,
// Backspace, the editing keys and a click do to them; TextField and TextView
// each keep one. Typing goes in at the caret, Backspace takes the character
// before it and the keys move it, a character as a person sees it a step
// (TextCaret.h). Each change is put to the view's delegate first, with the
// range it replaces in UTF-16 code units, as the platform counts.

#include "Platform/UI/Text/TextCaret.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace ui {

// A span of text in UTF-16 code units.
struct Range {
    size_t location { 0 };
    size_t length { 0 };
    bool operator==(const Range&) const = default;
};

class EditedText {
public:
    // Whether the delegate lets the range be replaced by the text.
    using Approval = std::function<bool(Range range, const std::string& replacement)>;

    const std::string& text() const { return m_text; }
    // Where typing goes: a byte offset into text(), at a cursor position.
    size_t caret() const { return m_caret; }

    // The text replaced as a whole, asking no one, with the caret after it;
    // false when it already was that text.
    bool setText(const std::string& text);
    void moveCaretToEnd() { m_caret = m_text.size(); }

    // Each is true when the text or the caret changed.
    bool insert(const std::string& typed, const Approval& approve);
    bool deleteBackward(const Approval& approve);
    bool moveCaret(CaretMove move);

    // A click in the text puts the caret where it landed, read as it lands:
    // a screen's own tap may end the editing before the touch ends, and the
    // view then begins it again. The caret goes there when the touch ends on
    // the view being edited and the text is still the one it landed in.
    // landed: the cursor position at the touch, none when it was not in the text.
    void touchLanded(std::optional<size_t> landed);
    bool touchEnded(bool placesCaret);

private:
    bool replace(size_t from, size_t to, const std::string& replacement, const Approval& approve);

    struct TouchedCaret {
        std::string text;
        size_t caret { 0 };
    };
    std::optional<TouchedCaret> m_touched;
    std::string m_text;
    size_t m_caret { 0 };
};

} // namespace ui
