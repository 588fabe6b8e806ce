/*
 * Sets up the club page. The constructor ties the picture upload and the reply editor to this
 * screen, giving the editor choicePic as its photo callback and a light gray photo background.
 * screenDidLoad builds the navigation bar, then the table with a header of icon, name, counts and
 * membership button, then the reply bar and the notification observers, and finally asks for the
 * club details and its posts. The membership button gets its title and target only once the
 * details reply reaches applyState. A posted kPostTieZi notification reloads the posts.
 */
#include "Class/Club/Posts/DetailClubViewController.h"

#include "Class/Club/ClubDestinations.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"
#include "Class/Core/Shell/NotificationNames.h"

#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/NavigationItem.h"

DetailClubViewController::DetailClubViewController()
    : m_pictures(*this)
    , m_reply(*this, &DetailClubViewController::choicePic, { .photoBackground = ui::Color::lightGray() })
{
}

void DetailClubViewController::screenDidLoad()
{
    if (auto navigation = navigationController())
        navigation->navigationBar().setTranslucent(false);
    buildNavigationBar();

    const double width = view()->bounds().width();
    // The table is the view's height less 64.
    m_table = ui::make<ui::TableView>(ui::Rect { 0, 0, width, view()->bounds().height() - 64 });
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    view()->addSubview(m_table);
    // Must follow the table's creation, since the header is installed as m_table's header view.
    buildHeader();
    buildReplyBar();
    observeNotifications();

    getClubMessage();
    // The two requests are sent one after the other, and their replies may come back in either
    // order.
    getClubPost();
}

void DetailClubViewController::buildNavigationBar()
{
    navbar::setBackAndTitle(*this, kTitle, &ScreenBack::back);
}

void DetailClubViewController::buildHeader()
{
    const double width = view()->bounds().width();
    auto header = ui::make<ui::View>(ui::Rect { 0, 0, width, 110 });
    header->setBackgroundColor(ui::Color::clear());

    m_icon = ui::make<ui::ImageView>(ui::Rect { 10, 10, 90, 90 });
    const auto label = [](const ui::Rect& frame, double fontSize) {
        auto made = ui::make<ui::Label>(frame);
        made->setFont(ui::Font::systemFont(fontSize));
        made->setTextColor(ui::Color::black());
        made->setTextAlignment(ui::TextAlignment::Left);
        made->setBackgroundColor(ui::Color::clear());
        return made;
    };
    m_nameLabel = label({ 110, 10, width - 110, 30 }, 15);
    m_memberLabel = label({ 110, 40, 60, 30 }, 13);
    m_postCountLabel = label({ 170, 40, 100, 30 }, 13);
    // No title or target yet; applyState sets both from the details reply.
    m_membershipButton = ui::make<ui::Button>(ui::Rect { 110, 70, 100, 30 });
    m_membershipButton->setBackgroundColor(ui::Color::rgb255(74, 168, 249));

    for (ui::ViewPtr view : std::initializer_list<ui::ViewPtr> { m_icon, m_nameLabel, m_memberLabel, m_postCountLabel,
                                                                  m_membershipButton })
        header->addSubview(std::move(view));
    m_table->setTableHeaderView(header);
}

void DetailClubViewController::buildReplyBar()
{
    m_reply.buildBar(*this, &DetailClubViewController::smileButtonOperation, &DetailClubViewController::smileButtonOperation1,
                     &DetailClubViewController::sendMessage);
}

void DetailClubViewController::observeNotifications()
{
    m_keyboardObservers = ClubKeyboardLayout::observe(*this, &DetailClubViewController::keyboardWillShown,
                                                      &DetailClubViewController::keyboardWillHide);
    // The observer is held weakly by this screen, and each kPostTieZi notification reloads the
    // posts through changeMessage.
    m_postObserver = foundation::NotificationCenter::defaultCenter().addObserver(
        weak_from_this(), kPostTieZi, nullptr, [this](const foundation::Notification&) { changeMessage(); });
}

void DetailClubViewController::screenWillDisappear(bool)
{
    // A screen presented over the page (the photo picker) brings the page
    // back with its reply under way; only a push over it or its pop ends it.
    if (!isOnTop())
        m_reply.bar()->setHidden(true);
}

// Without a navigation controller the page never counts as on top.
bool DetailClubViewController::isOnTop() const
{
    auto navigation = navigationController();
    return navigation && navigation->topViewController().get() == this;
}

void DetailClubViewController::changeMessage()
{
    getClubPost();
}

void DetailClubViewController::releaseClubPost()
{
    // The reply bar is hidden before the composer opens. If no composer is made or there is no
    // navigation, it stays hidden anyway.
    m_reply.bar()->setHidden(true);
    // The composer gets this club's id and its tiezititle.
    auto composer = ClubDestinations::composer({ .id1 = id1, .titleName = tiezititle });
    if (auto navigation = navigationController(); composer && navigation)
        navigation->pushViewController(composer, true);
}
