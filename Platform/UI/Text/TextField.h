#pragma once
// A one-line text input. Taking the first responder brings the keyboard up
// (Keyboard) and puts the caret after the text; a tap on the field being
// edited puts it where the tap is. Typed text goes in at the caret through
// the delegate's shouldChangeCharactersInRange, with ranges in UTF-16 code
// units as the platform counts them. A secure field never shows or reports
// its characters.

#include "Platform/UI/Controls/Control.h"
#include "Platform/UI/Text/EditedText.h"
#include "Platform/UI/Views/TargetAction.h"

#include <cstddef>
#include <memory>
#include <string>

namespace ui {

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad, EmailAddress, DecimalPad };
enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField& /*textField*/) { return true; }
    virtual void textFieldDidBeginEditing(TextField& /*textField*/) {}
    virtual bool textFieldShouldEndEditing(TextField& /*textField*/) { return true; }
    virtual void textFieldDidEndEditing(TextField& /*textField*/) {}
    virtual bool shouldChangeCharactersInRange(TextField& /*textField*/, Range /*range*/, const std::string& /*replacement*/)
    {
        return true;
    }
    virtual bool textFieldShouldClear(TextField& /*textField*/) { return true; }
    virtual bool textFieldShouldReturn(TextField& /*textField*/) { return true; }
};

class TextField : public Control {
public:
    TextField();
    explicit TextField(const Rect& frame);

    std::string className() const override { return "TextField"; }
    // The text as shown: dots for a secure field, the placeholder when empty.
    std::string displayText() const override;
    void draw(DrawList& list) const override;
    void layoutSubviews() override;

    const std::string& text() const { return m_edited.text(); }
    void setText(const std::string& text);
    // Each setter of what the field shows marks it for layout and display.
    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(const std::string& placeholder);
    const Font& font() const { return m_font; }
    void setFont(const Font& font);
    Color textColor() const { return m_textColor; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return m_textAlignment; }
    void setTextAlignment(TextAlignment alignment);
    TextBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(TextBorderStyle style);
    bool isSecureTextEntry() const { return m_secureTextEntry; }
    void setSecureTextEntry(bool secure);
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType value) { changeProperty(m_keyboardType, value); }
    ReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(ReturnKeyType value) { changeProperty(m_returnKeyType, value); }
    TextFieldViewMode clearButtonMode() const { return m_clearButtonMode; }
    void setClearButtonMode(TextFieldViewMode value) { if (changeProperty(m_clearButtonMode, value)) setNeedsLayout(); }
    bool clearsOnBeginEditing() const { return m_clearsOnBeginEditing; }
    void setClearsOnBeginEditing(bool value) { changeProperty(m_clearsOnBeginEditing, value); }
    TextFieldDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(WeakRef<TextFieldDelegate> delegate) { m_delegate = std::move(delegate); }

    const std::shared_ptr<View>& leftView() const { return m_leftView; }
    void setLeftView(std::shared_ptr<View> view);
    TextFieldViewMode leftViewMode() const { return m_leftViewMode; }
    void setLeftViewMode(TextFieldViewMode value) { if (changeProperty(m_leftViewMode, value)) setNeedsLayout(); }
    const std::shared_ptr<View>& rightView() const { return m_rightView; }
    void setRightView(std::shared_ptr<View> view);
    TextFieldViewMode rightViewMode() const { return m_rightViewMode; }
    void setRightViewMode(TextFieldViewMode value) { if (changeProperty(m_rightViewMode, value)) setNeedsLayout(); }

    // Stand in for the keyboard while this field edits.
    const std::shared_ptr<View>& inputView() const { return m_inputView; }
    void setInputView(std::shared_ptr<View> value) { changeProperty(m_inputView, std::move(value)); }
    const std::shared_ptr<View>& inputAccessoryView() const { return m_inputAccessoryView; }
    void setInputAccessoryView(std::shared_ptr<View> value) { changeProperty(m_inputAccessoryView, std::move(value)); }

    bool isEditing() const { return m_editing; }
    // Where typing goes: a byte offset into text(), at a cursor position.
    // Setting the text puts it at the end.
    size_t caret() const { return m_edited.caret(); }

    // Where the text goes; subclasses inset it.
    virtual Rect textRectForBounds(const Rect& bounds) const;
    virtual Rect editingRectForBounds(const Rect& bounds) const;
    virtual Rect placeholderRectForBounds(const Rect& bounds) const { return textRectForBounds(bounds); }
    virtual Rect clearButtonRectForBounds(const Rect& bounds) const;
    virtual Rect leftViewRectForBounds(const Rect& bounds) const;
    virtual Rect rightViewRectForBounds(const Rect& bounds) const;

    // First responder and keyboard input.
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
    std::shared_ptr<View> m_inputAccessoryView;
    std::shared_ptr<View> m_inputView;
    TextFieldViewMode m_rightViewMode { TextFieldViewMode::Never };
    TextFieldViewMode m_leftViewMode { TextFieldViewMode::Never };
    WeakRef<TextFieldDelegate> m_delegate;
    bool m_clearsOnBeginEditing { false };
    TextFieldViewMode m_clearButtonMode { TextFieldViewMode::Never };
    ReturnKeyType m_returnKeyType { ReturnKeyType::Default };
    KeyboardType m_keyboardType { KeyboardType::Default };
    bool showsClearButton() const;
    bool modeShows(TextFieldViewMode mode) const;
    // What the delegate is asked before the text changes.
    EditedText::Approval approval();
    // After typing or Backspace changed the text.
    void textDidChange();

    void contentDidChange();
    // The line as it is painted, and the part of displayText() it shows: the
    // characters from `from` on, after `prefix` bytes of an ellipsis.
    struct ShownLine {
        DrawText item;
        size_t from { 0 };
        size_t prefix { 0 };
    };
    ShownLine shownLine() const;
    // The caret as an offset into displayText(), and back.
    size_t shownCaret() const;
    size_t caretOfShown(size_t shown) const;

    EditedText m_edited;
    std::string m_placeholder;
    Font m_font { Font::systemFont(17) };
    Color m_textColor { Color::black() };
    TextAlignment m_textAlignment { TextAlignment::Left };
    TextBorderStyle m_borderStyle { TextBorderStyle::None };
    bool m_secureTextEntry { false };
    bool m_editing { false };
    std::shared_ptr<View> m_leftView;
    std::shared_ptr<View> m_rightView;
};

using TextFieldPtr = std::shared_ptr<TextField>;

} // namespace ui
