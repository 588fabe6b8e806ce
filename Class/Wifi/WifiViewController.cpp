/*
 * Builds and wires the screen. A registered layout makes the top picture and the scrolling form
 * and fills the outlets, and loadView loads it. screenDidLoad then sets up the bar, styles the
 * form, restores the remembered login and starts the first network check. The layout's buttons
 * call go, rememberPwd, setupCamera and NotiCeMessage, while the bar's query button calls
 * getWIFITime and stays hidden until the panel shows. Editing a field raises the whole view, and a
 * tap anywhere ends editing.
 */
#include "Class/Wifi/WifiViewController.h"

#include "Class/Wifi/RememberedWifiLogin.h"
#include "Class/Wifi/WIFIMessageViewController.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"
#include "Class/Core/Helpers/ColorHelper.h"
#include "Class/Core/Statistics/UsageBeacon.h"

#include "Platform/UI/Controllers/BarButtonItem.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Views/LayoutRegistry.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Views/Window.h"

namespace {

// The form's scroll view starts under this height, and the top picture fills it.
constexpr double kTopPictureHeight = 200;

// Gives a white 17-point title; baseSetting sets the theme background later.
ui::ButtonPtr formButton(const ui::Rect& frame, const std::string& title)
{
    auto button = ui::make<ui::Button>(frame);
    button->setTitle(title);
    button->setTitleColor(ui::Color::white());
    button->titleLabel()->setFont(ui::Font::systemFont(17));
    return button;
}

std::shared_ptr<ui::TextField> formField(const ui::Rect& frame, const std::string& placeholder)
{
    auto field = ui::make<ui::TextField>(frame);
    field->setPlaceholder(placeholder);
    field->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    field->setBackgroundColor(ui::Color::white());
    return field;
}

// The top picture, and under it the form in a scroll view: the two fields,
// the remember switch and the three buttons.
const bool layoutRegistered = [] {
    // The registered builder runs on each load: it makes a fresh view tree and, when the owner is
    // a WifiViewController, fills its outlets and actions.
    ui::LayoutRegistry::registerLayout("WifiViewController", [](ui::ViewController* owner) {
        const auto size = ui::Screen::main().size;
        // The root is the screen height less 64 points, and the scroll view takes what remains
        // under the picture: on a 568-point screen, 568 − 64 − 200 = 304.
        auto root = ui::make<ui::View>(ui::Rect { 0, 0, size.width, size.height - 64 });
        root->setBackgroundColor(ui::Color::rgb255(0xf2, 0xf2, 0xf2));

        auto top = ui::make<ui::ImageView>(ui::Rect { 0, 0, size.width, kTopPictureHeight });
        top->setImage(media::Image::named("wifi_bg"));
        top->setUserInteractionEnabled(true);
        auto scroll = ui::make<ui::ScrollView>(
            ui::Rect { 0, kTopPictureHeight, size.width, root->bounds().height() - kTopPictureHeight });
        // The content is 300 high, while viewDidAppear sets the scroll content size to 500.
        auto content = ui::make<ui::View>(ui::Rect { 0, 0, size.width, 300 });

        const double width = size.width - 40;
        auto account = formField({ 20, 12, width, 40 }, "账号");
        auto secret = formField({ 20, 62, width, 40 }, "密码");
        secret->setSecureTextEntry(true);
        auto remember = ui::make<ui::Button>(ui::Rect { 20, 108, 110, 30 });
        remember->setTitle("记住密码");
        remember->setTitleColor(ui::Color::darkGray());
        remember->setImage(media::Image::named("RadioButton-Unselected"));
        remember->setImage(media::Image::named("RadioButton-Selected"), ui::ControlState::Selected);
        remember->titleLabel()->setFont(ui::Font::systemFont(15));
        auto login = formButton({ 20, 148, width, 40 }, "登录");
        auto qrCode = formButton({ 20, 198, width, 40 }, "二维码扫描");
        auto notice = ui::make<ui::Button>(ui::Rect { 20, 248, width, 30 });
        notice->setTitle("注意事项");
        notice->setTitleColor(ColorHelper::colorWithARGBString(ColorHelper::kThemeColor));
        notice->titleLabel()->setFont(ui::Font::systemFont(15));

        for (const auto& view : std::initializer_list<ui::ViewPtr> { account, secret, remember, login, qrCode, notice })
            content->addSubview(view);
        scroll->addSubview(content);
        root->addSubview(top);
        root->addSubview(scroll);

        // With any other owner the views are still built, but no outlet or action is connected.
        if (auto* screen = dynamic_cast<WifiViewController*>(owner)) {
            screen->topImage = top;
            screen->scroll = scroll;
            screen->contentView = content;
            screen->userName = account;
            screen->password = secret;
            screen->rememberMe = remember;
            screen->network = login;
            screen->btnQrCode = qrCode;
            screen->NoticeButton = notice;
            remember->addTarget(screen, &WifiViewController::rememberPwd, ui::ControlEvents::TouchUpInside);
            login->addTarget(screen, &WifiViewController::go, ui::ControlEvents::TouchUpInside);
            qrCode->addTarget(screen, &WifiViewController::setupCamera, ui::ControlEvents::TouchUpInside);
            notice->addTarget(screen, &WifiViewController::NotiCeMessage, ui::ControlEvents::TouchUpInside);
        }
        return root;
    });
    return true;
}();

// Makes a square icon with sides equal to the field's height, with the picture centred and not
// scaled.
std::shared_ptr<ui::ImageView> fieldIcon(const std::string& picture, double side)
{
    auto icon = ui::make<ui::ImageView>(ui::Rect { 0, 0, side, side });
    icon->setImage(media::Image::named(picture));
    icon->setContentMode(ui::ContentMode::Center);
    return icon;
}

} // namespace

void WifiViewController::loadView()
{
    (void)layoutRegistered;
    // Loads the layout registered under className() with this screen as owner, so the builder can
    // fill its outlets.
    setView(ui::LayoutRegistry::loadLayout(className(), this));
}

void WifiViewController::screenDidLoad()
{
    // The order matters: baseSetting reads the outlets and makes the HUD and _play that
    // connectionWiFi and the panel use.
    setupNavBar();
    baseSetting();
    connectionWiFi();
    // The lost-WiFi flag is cleared right after the check starts, since its evaluation runs only 2
    // seconds later.
    checkIsDisconnect = false;
    // Sends usage beacon 5 each time the screen loads.
    getdata1();
}

void WifiViewController::viewDidAppear(bool)
{
    if (scroll) {
        // A 500-point content size against the 300-point form leaves room to scroll; it is set
        // again on every appearance.
        scroll->setContentSize({ view()->bounds().width(), 500 });
        scroll->setScrollEnabled(true);
    }
}

void WifiViewController::setupNavBar()
{
    navbar::setBackAndTitleInOneView(*this, "上WIFI", &ScreenBack::back);

    moreButton = ui::make<ui::Button>(ui::Rect { 0, 0, 100, 30 });
    moreButton->setTitle("查询时长");
    moreButton->setTitleColor(ui::Color::white());
    moreButton->titleLabel()->setFont(ui::Font::systemFont(18));
    moreButton->titleLabel()->setTextAlignment(ui::TextAlignment::Right);
    moreButton->addTarget(this, &WifiViewController::getWIFITime, ui::ControlEvents::TouchUpInside);
    moreButton->setHidden(true);
    // A clear 100 by 40 spacer sits beside the query button among the right bar items.
    auto spacer = ui::make<ui::View>(ui::Rect { 0, 0, 100, 40 });
    spacer->setBackgroundColor(ui::Color::clear());
    navigationItem().setRightBarButtonItems(
        { std::make_shared<ui::BarButtonItem>(moreButton), std::make_shared<ui::BarButtonItem>(spacer) });
}

void WifiViewController::baseSetting()
{
    const auto theme = ColorHelper::colorWithARGBString(ColorHelper::kThemeColor);
    // Only the login and QR buttons get the theme background; the notice button keeps its themed
    // title instead.
    for (const auto& button : { network, btnQrCode }) {
        button->setBackgroundColor(theme);
        button->layer().setCornerRadius(5);
        button->setClipsToBounds(true);
    }
    userName->setDelegate(this);
    password->setDelegate(this);
    // The fields and the switch are restored from RememberedWifiLogin, which loginOfServer writes
    // or forgets at each login.
    userName->setText(RememberedWifiLogin::account());
    password->setText(RememberedWifiLogin::password());
    rememberMe->setSelected(RememberedWifiLogin::isRemembered());
    // The icons are square to the field's height, 40 points here.
    userName->setLeftView(fieldIcon("user", userName->bounds().height()));
    userName->setLeftViewMode(ui::TextFieldViewMode::Always);
    password->setLeftView(fieldIcon("password", password->bounds().height()));
    password->setLeftViewMode(ui::TextFieldViewMode::Always);

    // A tap anywhere on the view ends editing in both fields.
    view()->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(this, &WifiViewController::dismissKeyboard));

    progressHUD = ui::make<ui::ProgressHUD>(view()->bounds());
    progressHUD->setMinSize({ 115, 115 });
    // The HUD stays in the view after hiding, so showHUD and hideHUD reuse one instance across all
    // steps.
    progressHUD->setRemoveFromSuperViewOnHide(false);
    view()->addSubview(progressHUD);

    // The WiFi picture, 10 points above the top picture's centre.
    _play = ui::make<ui::ImageView>(ui::Rect { 0, 0, 52, 40 });
    _play->setImage(media::Image::named("wifi_1"));
    const auto topBounds = topImage->bounds();
    // With a 200-point top picture on a 320-wide screen, the centre is (160, 90).
    _play->setCenter({ topBounds.width() / 2, topBounds.height() / 2 - 10 });
    topImage->addSubview(_play);
}

void WifiViewController::showHUD(const std::string& text)
{
    progressHUD->setLabelText(text);
    progressHUD->show(true);
}

void WifiViewController::hideHUD()
{
    progressHUD->hide(true);
}

// The switch only flips its own state; loginOfServer acts on the choice.
void WifiViewController::rememberPwd(ui::Button& sender)
{
    sender.setSelected(!sender.isSelected());
}

// Without a navigation controller, the notes page is not shown.
void WifiViewController::NotiCeMessage()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(std::make_shared<WIFIMessageViewController>(), true);
}

void WifiViewController::dismissKeyboard()
{
    userName->resignFirstResponder();
    password->resignFirstResponder();
}

// Raises the whole view 120 points over 0.3 s when a field begins editing.
// textFieldShouldEndEditing lowers it back at once, so the view returns to place only if every
// begin is paired with an end.
bool WifiViewController::textFieldShouldBeginEditing(ui::TextField&)
{
    auto moved = view();
    ui::View::animate(0.3, [moved] {
        auto centre = moved->center();
        centre.y -= kKeyboardRaise;
        moved->setCenter(centre);
    });
    return true;
}

bool WifiViewController::textFieldShouldEndEditing(ui::TextField&)
{
    auto centre = view()->center();
    centre.y += kKeyboardRaise;
    view()->setCenter(centre);
    return true;
}

// Beacon 5 marks opening the screen, while beacon 10 goes from loginOfServer once a login's probe
// has started.
void WifiViewController::getdata1()
{
    UsageBeacon::send(5);
}

void WifiViewController::getdata()
{
    UsageBeacon::send(10);
}
