#pragma once
// The feedback form: a text for the school's team, a counter of what is left
// of 200 (ASCII counts half), and the submit button.

#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Text/TextView.h"

#include <memory>
#include <string>

struct ApiReply;

class YIfankuiViewController : public SuperViewController, public ui::TextViewDelegate, public ui::AlertViewDelegate {
public:
    SCREEN_CLASS(YIfankuiViewController)

    std::shared_ptr<ui::TextView> FKtextView;
    float _count { 0 };
    std::shared_ptr<ui::Label> numLabel;
    int _wordLimit { 200 };

    std::shared_ptr<ui::Button> submitButton() const { return m_submit; }
    bool isSending() const { return m_sending; }

    void hideKeyboard();
    void updateWordCount();
    void sendMessage();
    // The weight of a text: 0.5 per UTF-16 unit below 128, 1.0 per other unit,
    // after white space and line breaks are trimmed from both ends.
    static float weightedLength(const std::string& text);

    void textViewDidChange(ui::TextView& textView) override;
    void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

protected:
    void screenDidLoad() override;

private:
    void adviceDidReply(const ApiReply& reply);

    std::shared_ptr<ui::Button> m_submit;
    bool m_sending { false };
};
