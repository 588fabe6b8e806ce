/*
 * Builds and runs the SMS-code login pop-up as a child controller laid over a navigation
 * controller's view. openOver adds the controller and its view, and viewDidLoad then calls
 * baseSetting. baseSetting sizes the view to the parent's bounds, puts the dimming cover on the
 * parent's view beneath it and centres the panel, and addSubviewsOfPopview fills the panel with
 * the number and code fields and two themed buttons. The panel and its children are held weakly,
 * so the view tree owns them, while the HUD and cover are held strongly. The text-field callbacks
 * raise the panel while editing and cap input length, and closing stops the countdown before
 * removing the views and the controller.
 */
#include "Class/Core/LoginViewController.h"

#include "Class/Core/ColorHelper.h"

#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/NavigationController.h"

std::shared_ptr<LoginViewController> LoginViewController::openOver(ui::NavigationController& navigationController)
{
    auto login = std::make_shared<LoginViewController>();
    // Adding the child first gives parent() a value, which hostView needs; without a parent,
    // baseSetting falls back to the pop-up's own bounds and puts the cover nowhere.
    navigationController.addChildViewController(login);
    navigationController.view()->addSubview(login->view());
    return login;
}

std::shared_ptr<ui::View> LoginViewController::hostView() const
{
    // Null when the controller is no one's child, which baseSetting and its cover handling both
    // allow for.
    if (auto* host = parent())
        return host->view();
    return nullptr;
}

void LoginViewController::viewDidLoad()
{
    SuperViewController::viewDidLoad();
    baseSetting();
    // Created after baseSetting, so the bounds are already the host's; added last, it lies above
    // the panel.
    m_progressHUD = ui::make<ui::ProgressHUD>(view()->bounds());
    m_progressHUD->minSize = { 115, 115 };
    // Keeps the HUD in the view after hiding, so showHUD can show the same one again.
    m_progressHUD->removeFromSuperViewOnHide = false;
    view()->addSubview(m_progressHUD);
}

void LoginViewController::baseSetting()
{
    auto host = hostView();
    const ui::Rect hostBounds = host ? host->bounds() : view()->bounds();
    // The pop-up's own view covers the host's; the cover lies under it, on the host.
    view()->setFrame(hostBounds);
    view()->setBackgroundColor(ui::Color::clear());
    m_cover = CoverView::cover();
    m_cover->setFrame(hostBounds);
    // Without a host the cover is made and sized but never shown; closing still removes it.
    if (host)
        host->addSubview(m_cover);

    auto panel = ui::make<PopView>(ui::Rect {});
    // Centred on the host: for a 320 by 568 host the centre is (160, 284), and the 260 by 300
    // bounds put the panel's origin at (30, 134).
    panel->setCenter({ hostBounds.width() / 2, hostBounds.height() / 2 });
    panel->setBounds({ 0, 0, kPanelWidth, kPanelHeight });
    panel->setDelegate(this);
    // A tap anywhere on the panel ends editing through dismissKeyboard.
    panel->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>(this, &LoginViewController::dismissKeyboard));
    view()->addSubview(panel);
    // Must be set before addSubviewsOfPopview, which locks it; from here on the panel lives
    // through the view tree.
    m_popView = panel;
    addSubviewsOfPopview();
}

namespace {

// clips sets both the layer mask and clipsToBounds; the code button passes false and the sign-in
// button true.
ui::ButtonPtr themedButton(const ui::Rect& frame, const std::string& title, double fontSize, bool clips)
{
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(frame);
    button->setTitle(title, ui::ControlState::Normal);
    button->titleLabel()->setFont(ui::Font::systemFont(fontSize));
    button->setTitleColor(ui::Color::white(), ui::ControlState::Normal);
    button->setBackgroundColor(ColorHelper::colorWithARGBString(ColorHelper::kThemeColor));
    button->layer.cornerRadius = 6;
    button->layer.masksToBounds = clips;
    button->setClipsToBounds(clips);
    return button;
}

} // namespace

void LoginViewController::addSubviewsOfPopview()
{
    // Relies on m_popView already being set, as baseSetting does just before calling this.
    auto panel = m_popView.lock();
    const double h = kPanelHeight;
    // Rows are laid out upward from the panel's bottom: with a height of 300, sign-in sits at y
    // 215, the code row at 160 and the number at 105, with 40-high rows spaced 55 apart; the code
    // field (15 to 140) and its button (145 to 245) span the same width as sign-in.
    const ui::Rect signInFrame { 15, h - 85, 230, 40 };
    const ui::Rect codeFrame { 15, signInFrame.origin.y - 55, 125, 40 };
    const ui::Rect codeButtonFrame { 145, signInFrame.origin.y - 55, 100, 40 };
    const ui::Rect mobileFrame { 15, codeFrame.origin.y - 55, 230, 40 };

    auto mobileField = ui::make<ETTextField>(mobileFrame);
    mobileField->setPlaceholder("请输入手机号");
    mobileField->keyboardType = ui::KeyboardType::PhonePad;
    // Both fields report to this controller, which tells them apart in
    // shouldChangeCharactersInRange by comparing with m_mobile.
    mobileField->delegate = this;

    auto codeField = ui::make<ETTextField>(codeFrame);
    codeField->setPlaceholder("请输入验证码");
    codeField->keyboardType = ui::KeyboardType::NumberPad;
    codeField->delegate = this;

    auto codeButton = themedButton(codeButtonFrame, kCodeButtonFirstTitle, 13, false);
    codeButton->addTarget(this, &LoginViewController::getVCode, ui::ControlEvents::TouchUpInside);

    auto signIn = themedButton(signInFrame, "登录", 14, true);
    signIn->addTarget(this, &LoginViewController::registerClick, ui::ControlEvents::TouchUpInside);

    panel->addSubview(mobileField);
    panel->addSubview(codeField);
    panel->addSubview(codeButton);
    panel->addSubview(signIn);
    // Stored weakly only after the panel holds them.
    m_mobile = mobileField;
    m_vcode = codeField;
    m_vcodeBtn = codeButton;
}

void LoginViewController::dismissKeyboard()
{
    // Ends editing on the panel, then resigns the code field directly as well.
    if (auto panel = m_popView.lock())
        panel->endEditing(true);
    if (auto code = m_vcode.lock())
        code->resignFirstResponder();
}

bool LoginViewController::textFieldShouldBeginEditing(ui::TextField&)
{
    if (auto panel = m_popView.lock()) {
        // Raises the panel by kRaise over 0.3 seconds; textFieldShouldEndEditing lowers it by the
        // same amount, so each begin and end pair restores the centre.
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
    // Lowers the panel without animation.
    if (auto panel = m_popView.lock()) {
        auto centre = panel->center();
        centre.y += kRaise;
        panel->setCenter(centre);
    }
    return true;
}

bool LoginViewController::shouldChangeCharactersInRange(ui::TextField& textField, ui::Range range,
                                                        const std::string& replacement)
{
    // A return key is always accepted, whatever the length.
    if (replacement == "\n")
        return true;
    // Any field other than the live mobile field, including when m_mobile has expired, gets the
    // code limit of 6.
    const size_t limit = &textField == m_mobile.lock().get() ? kMobileLimit : kCodeLimit;
    const size_t current = ui::utf16Length(textField.text());
    // Clamping removed to current keeps the unsigned subtraction from wrapping. With 10 digits,
    // inserting "12" gives 12 and is refused, while replacing 2 selected digits with "12" gives 10
    // and is accepted.
    const size_t removed = std::min(range.length, current);
    return current - removed + ui::utf16Length(replacement) <= limit;
}

void LoginViewController::popViewCloseBtnDidClick()
{
    // The countdown stops first so that no tick touches the button during or after the close.
    stopCountdown();
    m_closed = true;
    // The captured shared pointer keeps the controller alive until the animation's completion has
    // detached it from its parent.
    auto self = std::static_pointer_cast<LoginViewController>(shared_from_this());
    ui::View::animate(kCloseDuration,
                      [self] {
                          self->view()->removeFromSuperview();
                          if (self->m_cover)
                              self->m_cover->removeFromSuperview();
                      },
                      [self](bool) { self->removeFromParentViewController(); });
}

void LoginViewController::showHUD(const std::string& text)
{
    // Before viewDidLoad there is no HUD, so showHUD and hideHUD do nothing.
    if (!m_progressHUD)
        return;
    m_progressHUD->mode = ui::ProgressHUDMode::Indeterminate;
    m_progressHUD->setLabelText(text);
    m_progressHUD->show(true);
}

void LoginViewController::hideHUD()
{
    if (m_progressHUD)
        m_progressHUD->hide(true);
}
