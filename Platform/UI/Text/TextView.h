#pragma once
// A multi-line text input. The return key types a line break, which the
// delegate sees in shouldChangeTextInRange like any other text (ranges in
// UTF-16 code units). Typing goes in at the caret, which editing starts after
// the text and a tap on the view being edited moves.
//
// It scrolls as the phone's text view does, being a scroll view: its content
// is the text within its container inset, as tall as the text's lines, and
// the wheel, a drag and the driver's swipe move it. While it is edited, each
// change and each move of the caret scrolls the caret's line into view.

#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Text/TextField.h"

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

class TextView : public ScrollView {
public:
    TextView();
    explicit TextView(const Rect& frame);

    std::string className() const override { return "TextView"; }
    // The text as shown: the placeholder while the text is empty.
    std::string displayText() const override;
    void draw(DrawList& list) const override;
    // The content's size follows the text's lines; the caret's line comes into view.
    void layoutSubviews() override;

    const std::string& text() const { return m_edited.text(); }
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
    void setSecureTextEntry(bool value) { if (changeProperty(m_secureTextEntry, value)) setNeedsLayout(); }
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
    // Where typing goes: a byte offset into text(), at a cursor position.
    // Setting the text puts it at the end.
    size_t caret() const { return m_edited.caret(); }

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
    WeakRef<TextViewDelegate> m_delegate;
    std::shared_ptr<View> m_inputAccessoryView;
    std::shared_ptr<View> m_inputView;
    ReturnKeyType m_returnKeyType { ReturnKeyType::Default };
    KeyboardType m_keyboardType { KeyboardType::Default };
    bool m_secureTextEntry { false };
    bool m_editable { true };
    EdgeInsets m_textContainerInset { 8, 4, 8, 4 };
    // The text as it is painted, in the content's coordinates: within the
    // container inset, as tall as its lines or the view.
    DrawText textItem() const;
    double textHeight() const;
    // What the delegate is asked before the text changes.
    EditedText::Approval approval();
    // After typing or Backspace changed the text.
    void textDidChange();
    // The caret moved or the text changed while edited: the next layout
    // brings the caret's line into view, once the content's size is the text's.
    void caretNeedsShowing();

    EditedText m_edited;
    std::string m_placeholder;
    Font m_font { Font::systemFont(12) };
    Color m_textColor { Color::black() };
    TextAlignment m_textAlignment { TextAlignment::Left };
    bool m_editing { false };
    bool m_caretNeedsShowing { false };
};

using TextViewPtr = std::shared_ptr<TextView>;

} // namespace ui
