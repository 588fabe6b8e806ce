#pragma once
// A multi-line text input. The return key types a line break, which the
// delegate sees in shouldChangeTextInRange like any other text (ranges in
// UTF-16 code units).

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
    EdgeInsets textContainerInset { 8, 4, 8, 4 };
    bool editable { true };
    bool secureTextEntry { false };
    KeyboardType keyboardType { KeyboardType::Default };
    ReturnKeyType returnKeyType { ReturnKeyType::Default };
    std::shared_ptr<View> inputView;
    std::shared_ptr<View> inputAccessoryView;
    WeakRef<TextViewDelegate> delegate;

    bool isEditing() const { return m_editing; }

    bool canBecomeFirstResponder() const override;
    void didBecomeFirstResponder() override;
    bool shouldResignFirstResponder(bool forced) override;
    void didResignFirstResponder() override;
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void returnKey() override;
    void touchesBegan(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;

private:
    void replace(Range range, size_t byteOffset, size_t byteLength, const std::string& text);

    std::string m_text;
    std::string m_placeholder;
    Font m_font { Font::systemFont(12) };
    Color m_textColor { Color::black() };
    TextAlignment m_textAlignment { TextAlignment::Left };
    bool m_editing { false };
};

using TextViewPtr = std::shared_ptr<TextView>;

} // namespace ui
