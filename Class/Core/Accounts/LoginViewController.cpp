/*
 * Builds the login pop-up's panel and wires its controls: both fields delegate here, the code
 * button calls getVCode and the sign-in button calls registerClick. As delegate, the controller
 * lifts the panel by kRaise while a field edits and caps each field's length. The panel holds the
 * views, while the controller keeps weak references that the code and sign-in handlers read.
 */
#include "Class/Core/Accounts/LoginViewController.h"

#include "Class/Core/Helpers/ColorHelper.h"

#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Controllers/NavigationController.h"

std::shared_ptr<LoginViewController> LoginViewController::openOver(ui::NavigationController& navigationController)
{
    return PopupController::openOver<LoginViewController>(navigationController);
}

void LoginViewController::screenDidLoad()
{
    baseSetting();
    buildHUD(HudPlace::OnPopup);
}

void LoginViewController::baseSetting()
{
    buildPanel({ kPanelWidth, kPanelHeight });
    addSubviewsOfPopview();
}

namespace {

// Shared look of the two theme-coloured buttons. clips decides whether the rounded corners cut the
// content, and only the sign-in button passes true.
ui::ButtonPtr themedButton(const ui::Rect& frame, const std::string& title, double fontSize, bool clips)
{
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(frame);
    button->setTitle(title, ui::ControlState::Normal);
    button->titleLabel()->setFont(ui::Font::systemFont(fontSize));
    button->setTitleColor(ui::Color::white(), ui::ControlState::Normal);
    button->setBackgroundColor(ColorHelper::colorWithARGBString(ColorHelper::kThemeColor));
    button->layer().setCornerRadius(6);
    button->layer().setMasksToBounds(clips);
    button->setClipsToBounds(clips);
    return button;
}

} // namespace

void LoginViewController::addSubviewsOfPopview()
{
    auto panel = popView();
    const double h = kPanelHeight;
    // Laid out upward from the sign-in button, 55 points apart: with a height of 300 the sign-in
    // row sits at y 215, the code field and button at 160, and the mobile field at 105.
    const ui::Rect signInFrame { 15, h - 85, 230, 40 };
    const ui::Rect codeFrame { 15, signInFrame.origin.y - 55, 125, 40 };
    const ui::Rect codeButtonFrame { 145, signInFrame.origin.y - 55, 100, 40 };
    const ui::Rect mobileFrame { 15, codeFrame.origin.y - 55, 230, 40 };

    auto mobileField = ui::make<ETTextField>(mobileFrame);
    mobileField->setPlaceholder("请输入手机号");
    mobileField->setKeyboardType(ui::KeyboardType::PhonePad);
    mobileField->setDelegate(this);

    auto codeField = ui::make<ETTextField>(codeFrame);
    codeField->setPlaceholder("请输入验证码");
    codeField->setKeyboardType(ui::KeyboardType::NumberPad);
    codeField->setDelegate(this);

    auto codeButton = themedButton(codeButtonFrame, kCodeButtonFirstTitle, 13, false);
    codeButton->addTarget(this, &LoginViewController::getVCode, ui::ControlEvents::TouchUpInside);

    auto signIn = themedButton(signInFrame, "登录", 14, true);
    signIn->addTarget(this, &LoginViewController::registerClick, ui::ControlEvents::TouchUpInside);

    panel->addSubview(mobileField);
    panel->addSubview(codeField);
    panel->addSubview(codeButton);
    panel->addSubview(signIn);
    // Kept as weak references, set only after the panel has taken the views, so the panel's
    // subviews own them.
    m_mobile = mobileField;
    m_vcode = codeField;
    m_vcodeBtn = codeButton;
}

void LoginViewController::dismissKeyboard()
{
    if (auto panel = popView())
        panel->endEditing(true);
    if (auto code = m_vcode.lock())
        code->resignFirstResponder();
}

bool LoginViewController::textFieldShouldBeginEditing(ui::TextField&)
{
    if (auto panel = popView()) {
        // Raised over 0.3 seconds, while textFieldShouldEndEditing lowers it at once; each begin
        // needs a matching end, or the panel stays shifted.
        ui::View::animate(0.3, [panel] {
            auto centre = panel->center();
            centre.y -= kRaise;
            panel->setCenter(centre);
        });
    }
    return true;
}

bool LoginViewController::textFieldShouldEndEditing(ui::TextField&)
{
    if (auto panel = popView()) {
        auto centre = panel->center();
        centre.y += kRaise;
        panel->setCenter(centre);
    }
    return true;
}

bool LoginViewController::shouldChangeCharactersInRange(ui::TextField& textField, ui::Range range,
                                                        const std::string& replacement)
{
    // A return key press passes whatever the length.
    if (replacement == "\n")
        return true;
    // The limit is 11 for the mobile field and 6 for any other, counted in UTF-16 units. For
    // example, with eleven digits, replacing one with "5" gives 11 - 1 + 1 = 11 and is accepted,
    // while inserting a twelfth gives 12 and is refused.
    const size_t limit = &textField == m_mobile.lock().get() ? kMobileLimit : kCodeLimit;
    const size_t current = ui::utf16Length(textField.text());
    // Clamped so that a range longer than the text cannot make the unsigned subtraction wrap.
    const size_t removed = std::min(range.length, current);
    return current - removed + ui::utf16Length(replacement) <= limit;
}
