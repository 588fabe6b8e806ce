#pragma once
// A multi-line text input. The return key types a line break, which the
// delegate sees in shouldChangeTextInRange like any other text (ranges in
// UTF-16 code units). Typing goes in at the caret, which editing starts after
// the text and a tap on the view being edited moves.

#include "Platform/UI/Text/TextField.h"

#include <optional>

namespace ui {

class TextView;

class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView& /*textView*/) { return true; }
    virtual void textViewDidBeginEditing(TextView& /*textView*/) {}
    virtual bool textViewShouldEndEditing(TextView& /*textView*/) { return true; }
    virtual void textViewDidEndEditing(TextView& /*textView*/) {}
    virtual bool shouldChangeTextInRange(TextView& /*textView*/, Range /*range*/, const std::string& /*text*/) { return true; }
    virtual void textViewDidChange(TextView& /*textView*/) {}
};

class TextView : public View {
public:
    TextView();
    explicit TextView(const Rect& frame);

    std::string className() const override { return "TextView"; }
    // The text as shown: the placeholder while the text is empty.
    std::string displayText() const override;
    void draw(DrawList& list) const override;

    const std::string& text() const { return m_text; }
    void setText(const std::string& text);
    // Shown in a light grey while the text is empty.
    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(const std::string& placeholder);
    // Each setter of what the view shows marks it for display.
    const Font& font() const { return m_font; }
    void setFont(const Font& font);
    Color textColor() const { return m_textColor; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return m_textAlignment; }
    void setTextAlignment(TextAlignment alignment);
    EdgeInsets textContainerInset() const { return m_textContainerInset; }
    void setTextContainerInset(EdgeInsets value) { if (changeProperty(m_textContainerInset, value)) setNeedsLayout(); }
    bool isEditable() const { return m_editable; }
    void setEditable(bool value) { changeProperty(m_editable, value); }
    bool isSecureTextEntry() const { return m_secureTextEntry; }
    void setSecureTextEntry(bool value) { changeProperty(m_secureTextEntry, value); }
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType value) { changeProperty(m_keyboardType, value); }
    ReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(ReturnKeyType value) { changeProperty(m_returnKeyType, value); }
    const std::shared_ptr<View>& inputView() const { return m_inputView; }
    void setInputView(std::shared_ptr<View> value) { changeProperty(m_inputView, std::move(value)); }
    const std::shared_ptr<View>& inputAccessoryView() const { return m_inputAccessoryView; }
    void setInputAccessoryView(std::shared_ptr<View> value) { changeProperty(m_inputAccessoryView, std::move(value)); }
    TextViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(WeakRef<TextViewDelegate> delegate) { m_delegate = std::move(delegate); }

    bool isEditing() const { return m_editing; }
    // Where typing goes: a byte offset into text(), at a character boundary.
    // Setting the text puts it at the end.
    size_t caret() const { return m_caret; }

    bool canBecomeFirstResponder() const override;
    void didBecomeFirstResponder() override;
    bool shouldResignFirstResponder(bool forced) override;
    void didResignFirstResponder() override;
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void returnKey() override;
    void moveCaret(CaretMove move) override;
    void touchesBegan(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;

private:
    // Where the touch that landed in the text being edited puts the caret,
    // for the text it landed in.
    struct TouchedCaret {
        std::string text;
        size_t caret { 0 };
    };
    std::optional<TouchedCaret> m_touchedCaret;
    WeakRef<TextViewDelegate> m_delegate;
    std::shared_ptr<View> m_inputAccessoryView;
    std::shared_ptr<View> m_inputView;
    ReturnKeyType m_returnKeyType { ReturnKeyType::Default };
    KeyboardType m_keyboardType { KeyboardType::Default };
    bool m_secureTextEntry { false };
    bool m_editable { true };
    EdgeInsets m_textContainerInset { 8, 4, 8, 4 };
    // The text as it is painted: laid out in the text area, or moved up in it
    // while edited to show its last lines, or the caret's line when that is higher.
    DrawText textItem() const;
    void replace(Range range, size_t byteOffset, size_t byteLength, const std::string& text);

    std::string m_text;
    std::string m_placeholder;
    Font m_font { Font::systemFont(12) };
    Color m_textColor { Color::black() };
    TextAlignment m_textAlignment { TextAlignment::Left };
    bool m_editing { false };
    size_t m_caret { 0 };
};

using TextViewPtr = std::shared_ptr<TextView>;

} // namespace ui
