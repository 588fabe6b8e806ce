/*
 * Builds the side menu and handles its rows. screenDidLoad reads the rows from config.plist,
 * builds the header and then the table, and listens for login and profile-change notifications
 * that refresh the name, the sex icon and the avatar. The table shows one row per plist entry plus
 * a last row holding the quit button. A row's index decides what a tap does. The avatar is
 * downloaded when a head address is stored; otherwise it is the saved picture or the picture for
 * the student's sex. outApp fades the window out and then asks the app to exit.
 */
#include "Class/Core/SideMenu/RightViewController.h"

#include "Class/Core/SideMenu/AvatarPicture.h"
#include "Class/Core/Accounts/CompleteStudentInfoController.h"
#include "Class/Core/Helpers/HelpUtil.h"
#include "Class/Core/Accounts/LoginViewController.h"
#include "Class/Core/Shell/NotificationNames.h"
#include "Class/Core/Accounts/StudentProfile.h"
#include "Class/Core/SideMenu/fankuiViewController.h"
#include "Class/Core/SideMenu/messageVC.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Views/AppExit.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Lists/TableViewCell.h"
#include "Platform/UI/Views/Window.h"

namespace {

constexpr ui::Color kMenuGrey = ui::Color::rgb255(242, 242, 242);
constexpr double kRowHeight = 50;
// The header's height; the table starts right under it.
constexpr double kTableTop = 200;

} // namespace

void RightViewController::screenDidLoad()
{
    setEdgesForExtendedLayout(ui::RectEdge::None);
    view()->setBackgroundColor(kMenuGrey);
    // The rows are read before buildTable, so the count is ready when the table first asks for it.
    laodData();
    buildHeader();
    buildTable();
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Both observers share this weak owner, and their tokens are kept in the two fields.
    const std::weak_ptr<void> owner = weak_from_this();
    m_loginObserver = center.addObserver(owner, kLoginSuccess, nullptr,
                                         [this](const foundation::Notification&) { loginSuccessNotice(); });
    m_profileObserver = center.addObserver(owner, kMyNotificationCenter, nullptr,
                                           [this](const foundation::Notification&) { changeMessage(); });
}

void RightViewController::screenWillAppear(bool /*animated*/)
{
    // The screens this menu pushes show the bar; back in the drawer it goes again.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true);
}

void RightViewController::laodData()
{
    // Cleared first, so a second call replaces the rows instead of appending to them.
    m_rows.clear();
    const auto plist = foundation::PropertyList::read(foundation::Paths::resourcePath("config.plist"));
    const auto* entries = plist ? plist->array() : nullptr;
    if (!entries) {
        foundation::log("config.plist is missing or not a list: the menu shows the quit row alone");
        return;
    }
    for (const auto& entry : *entries) {
        const auto* icon = entry.find("icon");
        // A missing icon or title, or one that is not a string, becomes an empty string.
        const auto* title = entry.find("title");
        // An entry of another shape still takes its place, so rows keep their meaning by index.
        m_rows.push_back({ icon && icon->string() ? *icon->string() : std::string(),
                           title && title->string() ? *title->string() : std::string() });
    }
}

media::ImagePtr RightViewController::localAvatar()
{
    // A saved picture comes first. Otherwise only a "sex" of 1 gives the girl's picture, and any
    // other value gives the boy's.
    if (auto saved = AvatarPicture::load())
        return saved;
    const bool female = foundation::UserDefaults::standard().integerForKey("sex") == 1;
    return media::Image::named(female ? "girlImage" : "boyImage");
}

void RightViewController::buildHeader()
{
    auto& defaults = foundation::UserDefaults::standard();
    topView = ui::make<ui::View>(ui::Rect { 0, 0, kMenuWidth, kTableTop });
    view()->addSubview(topView);
    // topimageView has the same 280 by 200 frame as topView and is added after it, so it lies on
    // top.
    topimageView = ui::make<ui::ImageView>(ui::Rect { 0, 0, kMenuWidth, kTableTop });
    topimageView->setUserInteractionEnabled(true);
    // Looked up as a key: a "backpic" never stored is a missing value and shows the
    // placeholder; a stored null alone would leave the view as it is.
    HelpUtil::downloadImage(foundation::pictureAddressOf(defaults.dictionaryRepresentation(), "backpic"),
                            media::Image::named("backgroundImage"), topimageView);
    view()->addSubview(topimageView);

    // The 60-point avatar is centred: (280 - 60) / 2 = 110.
    personImage = ui::make<ui::ImageView>(ui::Rect { (kMenuWidth - 60) / 2, 30, 60, 60 });
    // A radius of 30 is half the side, so with clipping the avatar is a circle.
    personImage->layer().setCornerRadius(30);
    personImage->setClipsToBounds(true);
    personImage->setUserInteractionEnabled(true);
    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    tap->addTarget(this, &RightViewController::onefingerswip);
    personImage->addGestureRecognizer(tap);
    const std::string head = defaults.stringForKey(StudentProfile::kStudentHead);
    // An empty address is no address: the saved picture or the sex's picture shows.
    if (!head.empty())
        HelpUtil::downloadImage(head, nullptr, personImage);
    else
        personImage->setImage(localAvatar());
    topimageView->addSubview(personImage);

    nameLabel = ui::make<ui::Label>(ui::Rect { 0, 95, kMenuWidth, 25 });
    nameLabel->setTextAlignment(ui::TextAlignment::Center);
    nameLabel->setText(defaults.stringForKey("name"));
    nameLabel->setTextColor(ui::Color::white());
    topimageView->addSubview(nameLabel);

    PersonView = ui::make<ui::View>(ui::Rect { 0, 130, kMenuWidth, 70 });
    PersonView->setBackgroundColor(ui::Color::black());
    // The alpha applies to the band's subviews as well, so the sex icon and the stars also draw at
    // half opacity. The band runs from 130 to 200, the bottom of the header.
    PersonView->setAlpha(0.5);
    topimageView->addSubview(PersonView);
    m_sexIcon = ui::make<ui::ImageView>(ui::Rect { 120, 40, 20, 20 });
    // m_sexIcon must exist before showSexIcon sets its image.
    showSexIcon();
    PersonView->addSubview(m_sexIcon);
    m_starsLabel = ui::make<ui::Label>(ui::Rect { 40, 40, 80, 20 });
    m_starsLabel->setText("★★★★★");
    m_starsLabel->setTextAlignment(ui::TextAlignment::Left);
    m_starsLabel->setTextColor(ui::Color::white());
    m_starsLabel->setFont(ui::Font::systemFont(15));
    PersonView->addSubview(m_starsLabel);

    // Styled as the layout's button always was; the layout does not show it.
    button = ui::make<ui::Button>(ui::Rect { 20, 0, kMenuWidth - 40, 40 });
    button->setTitleColor(ui::Color::white());
    button->setBackgroundImage(HelpUtil::imageFromColor(ui::Color::rgb255(227, 64, 71)));
    button->setBackgroundImage(HelpUtil::imageFromColor(ui::Color::rgb255(143, 0, 7)), ui::ControlState::Highlighted);
    button->layer().setCornerRadius(6);
    button->setClipsToBounds(true);
    button->setHidden(true);
    button->addTarget(this, &RightViewController::btnClick, ui::ControlEvents::TouchUpInside);
    view()->addSubview(button);
}

void RightViewController::showSexIcon()
{
    // A student who is not signed in gets no sex icon.
    if (!StudentProfile::isSignedIn()) {
        m_sexIcon->setImage(nullptr);
        return;
    }
    const bool female = foundation::UserDefaults::standard().integerForKey("sex") == 1;
    m_sexIcon->setImage(media::Image::named(female ? "me_woman" : "me_man"));
}

void RightViewController::buildTable()
{
    const ui::Screen screen = ui::Screen::main();
    // Only a 640 by 960 pixel screen makes the table fill the rest of the view, for example 480 -
    // 200 = 280 points; every other screen gets a fixed 300.
    const bool fourInch = screen.pixelSize().width == 640 && screen.pixelSize().height == 960;
    const double height = fourInch ? view()->bounds().size.height - kTableTop : 300;
    tableView = ui::make<ui::TableView>(ui::Rect { 0, kTableTop, kMenuWidth, height });
    tableView->setScrollEnabled(true);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    tableView->setBackgroundColor(kMenuGrey);
    tableView->setTableFooterView(ui::make<ui::View>());
    view()->addSubview(tableView);
}

int RightViewController::numberOfRowsInSection(ui::TableView&, int)
{
    // One extra row for quitting. For example, 5 plist entries give 6 rows, and index 5 holds the
    // quit button.
    return static_cast<int>(m_rows.size()) + 1;
}

double RightViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return kRowHeight;
}

ui::TableViewCellPtr RightViewController::cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    // A new cell is made on each call, so the quit button is never added to a cell that already
    // holds one.
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
    cell->setBackgroundColor(kMenuGrey);
    const size_t row = static_cast<size_t>(indexPath.row);
    if (row < m_rows.size()) {
        cell->imageView()->setImage(media::Image::named(m_rows[row].icon));
        cell->textLabel()->setText(m_rows[row].title);
        cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    // The quit button sits inset in the last row, and its tap calls outApp.
    auto quit = ui::make<ui::Button>(ui::Rect { 10, 5, kMenuWidth - 20, 40 });
    quit->setBackgroundColor(ui::Color::red());
    quit->setTitle(kQuitTitle);
    quit->addTarget(this, &RightViewController::outApp, ui::ControlEvents::TouchUpInside);
    cell->contentView()->addSubview(quit);
    return cell;
}

void RightViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    auto navigation = navigationController();
    const size_t row = static_cast<size_t>(indexPath.row);
    // Rows past the file's own (the quit row's margin too) share, as row 4 does.
    if (row >= m_rows.size() || row >= 4) {
        shareToSocial(nullptr);
        return;
    }
    switch (row) {
    case 0:
    case 1:
        // Rows 0 and 1 need a signed-in student: row 0 is the profile form and row 1 is the
        // messages.
        if (!StudentProfile::isSignedIn()) {
            openLoginPopup();
            return;
        }
        if (navigation) {
            ui::ViewControllerPtr screen = row == 0 ? ui::ViewControllerPtr(std::make_shared<CompleteStudentInfoController>())
                                                    : ui::ViewControllerPtr(std::make_shared<messageVC>());
            navigation->pushViewController(screen, true);
        }
        return;
    // Row 2, the feedback screen, opens without signing in.
    case 2:
        if (navigation)
            navigation->pushViewController(std::make_shared<fankuiViewController>(), true);
        return;
    // Only row 3 reaches here. It posts kChangePhone and then opens the login pop-up, whether or
    // not a student is signed in.
    default:
        foundation::NotificationCenter::defaultCenter().postNotification(kChangePhone);
        openLoginPopup();
        return;
    }
}

void RightViewController::openLoginPopup()
{
    // Does nothing when the menu has no navigation controller.
    if (auto navigation = navigationController())
        LoginViewController::openOver(*navigation);
}

// Refreshes only the name and the sex icon; the avatar stays as it is.
void RightViewController::changeMessage()
{
    nameLabel->setText(foundation::UserDefaults::standard().stringForKey("name"));
    showSexIcon();
}

void RightViewController::loginSuccessNotice()
{
    auto& defaults = foundation::UserDefaults::standard();
    nameLabel->setText(defaults.stringForKey("name"));
    showSexIcon();
    // Cleared first, so the previous student's picture does not stay while the download runs. With
    // an address, the picture for the student's sex is the placeholder.
    personImage->setImage(nullptr);
    const std::string head = defaults.stringForKey(StudentProfile::kStudentHead);
    const bool female = defaults.integerForKey("sex") == 1;
    if (!head.empty())
        HelpUtil::downloadImage(head, media::Image::named(female ? "girlImage" : "boyImage"), personImage);
    else
        personImage->setImage(localAvatar());
}

void RightViewController::outApp()
{
    auto window = ui::Window::keyWindow();
    // The key window is used, else the first window; with no window at all, the app exits at once.
    if (!window)
        window = ui::Window::firstWindow();
    if (!window) {
        ui::AppExit::request(0);
        return;
    }
    const double width = window->bounds().size.width;
    // Over kQuitSeconds the window fades to transparent and shrinks to zero size at y equal to its
    // width. The app then exits whether or not the animation finished.
    ui::View::animate(
        kQuitSeconds,
        [window, width] {
            window->setAlpha(0);
            window->setFrame({ 0, width, 0, 0 });
        },
        [](bool) { ui::AppExit::request(0); });
}
