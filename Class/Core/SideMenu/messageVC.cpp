/*
 * Shows a list of messages fetched for the type of the last stored push. Both tabs only recolor
 * themselves and call getMessage, which reads "msgType" from the stored payload through
 * messageType, so both ask for the same page. messagesDidReply replaces listArr and reloads the
 * table, whose rows come from listArr by index. A selected row pushes a web page for its url,
 * falling back on the stored push's url.
 */
#include "Class/Core/SideMenu/messageVC.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Widgets/BackAndTitleBar.h"
#include "Class/Core/Helpers/ColorHelper.h"
#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Web/KXHtmlViewController.h"
#include "Class/Core/SideMenu/MessageTableViewCell.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Controllers/NavigationController.h"

namespace {

constexpr const char* kPushUserInfoKey = "PushUserInfo";
// The header is 64 points tall; the bar's items are moved down by this much so they sit below the
// status bar.
constexpr double kStatusBarHeight = 20;

} // namespace

void messageVC::screenDidLoad()
{
    // Starts empty, so the table shows no rows until the first reply.
    listArr.clear();
    auto root = view();
    root->setBackgroundColor(ui::Color::white());
    const double width = root->bounds().size.width;
    const double height = root->bounds().size.height;
    const auto theme = ColorHelper::colorWithARGBString(ColorHelper::kThemeColor);

    auto header = ui::make<ui::View>(ui::Rect { 0, 0, width, 64 });
    header->setBackgroundColor(theme);
    // The bar is hidden on this screen: its header holds the bar's back button
    // and title, moved down by the status bar's height.
    const ui::ViewPtr barItems[] = { navbar::backButton(*this, &ScreenBack::back), navbar::titleLabel("消息列表") };
    // Each item keeps its x, its size and the back button's action; only its y changes.
    for (const auto& item : barItems) {
        auto frame = item->frame();
        frame.origin.y += kStatusBarHeight;
        item->setFrame(frame);
        header->addSubview(item);
    }
    root->addSubview(header);

    button1 = ui::make<ui::Button>(ui::Rect { 0, 64, width / 2, 40 });
    button1->setTitle("个人消息");
    button1->addTarget(this, &messageVC::personMessage, ui::ControlEvents::TouchUpInside);
    button2 = ui::make<ui::Button>(ui::Rect { width / 2, 64, width / 2, 40 });
    button2->setTitle("公众消息");
    button2->addTarget(this, &messageVC::allmessage, ui::ControlEvents::TouchUpInside);
    // Both tabs share the black title; only their backgrounds mark the selected tab.
    for (const auto& tab : { button1, button2 }) {
        tab->setTitleColor(ui::Color::black());
        root->addSubview(tab);
    }
    button1->setBackgroundColor(theme);
    button2->setBackgroundColor(ui::Color::lightGray());

    // Starts 3 points below the tabs' bottom at 104 and ends 3 points above the view's bottom.
    messageTab = ui::make<ui::TableView>(ui::Rect { 0, 107, width, height - 110 });
    messageTab->setBackgroundColor(ui::Color::white());
    messageTab->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    messageTab->setDataSource(this);
    messageTab->setDelegate(this);
    root->addSubview(messageTab);
    getMessage();
}

void messageVC::screenWillAppear(bool /*animated*/)
{
    // Hidden on every appearance because the header built in screenDidLoad stands in for the bar.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true);
}

void messageVC::selectTab(bool personal)
{
    const auto theme = ColorHelper::colorWithARGBString(ColorHelper::kThemeColor);
    button1->setBackgroundColor(personal ? theme : ui::Color::lightGray());
    button2->setBackgroundColor(personal ? ui::Color::lightGray() : theme);
    getMessage();
    // Redraws the list already held while the request runs; messagesDidReply reloads again when
    // the new list arrives.
    messageTab->reloadData();
}

void messageVC::personMessage()
{
    selectTab(true);
}

void messageVC::allmessage()
{
    selectTab(false);
}

std::string messageVC::messageType()
{
    const auto payload = foundation::UserDefaults::standard().objectForKey(kPushUserInfoKey);
    const auto& type = foundation::member(payload, "msgType");
    // An integer comes back as decimal text, a float through int64Of, a string as it stands: 2
    // gives "2", "5" gives "5". A missing payload or key, or any other type, gives "3".
    if (type.is_number_integer() || type.is_number_unsigned())
        return std::to_string(type.get<long long>());
    if (type.is_number_float())
        return std::to_string(foundation::int64Of(type));
    if (type.is_string())
        return type.get<std::string>();
    return "3";
}

void messageVC::getMessage()
{
    // The stored push is the sender's text: the log names only the type asked for.
    const auto type = messageType();
    foundation::log("+++++pushUserInfo msgType=" + type);
    ApiRequest::postWeak({ .path = "PersonalCenter/getMsgPage", .fields = { { "msg_id", type } }, .signs = { "msg_id" } },
                         *this, &messageVC::messagesDidReply);
}

void messageVC::messagesDidReply(const ApiReply& reply)
{
    // An empty reply has its alert; every reply but one with a "list" leaves the list empty.
    reply.check();
    listArr = reply.records<MessageItem>("list");
    messageTab->reloadData();
}

int messageVC::numberOfRowsInSection(ui::TableView&, int)
{
    return static_cast<int>(listArr.size());
}

double messageVC::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return MessageTableViewCell::kHeight;
}

ui::TableViewCellPtr messageVC::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = MessageTableViewCell::setMessageCellWithTableView(tableView);
    // itemAt yields null for a row outside listArr, and the cell is then returned unfilled.
    if (const auto* message = itemAt(listArr, indexPath.row))
        cell->fillWithMessage(**message);
    return cell;
}

void messageVC::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto* message = itemAt(listArr, indexPath.row);
    if (!message)
        return;
    // A message that names no page of its own opens the last push's page; a
    // push without a "url", the default page.
    std::optional<std::string> url = (*message)->url;
    if (url->empty())
        url = foundation::optionalTextOf(foundation::UserDefaults::standard().objectForKey(kPushUserInfoKey), "url");
    auto page = std::make_shared<KXHtmlViewController>();
    page->name = "详细";
    page->url = url;
    // Without a navigation controller the page is built but never shown.
    if (auto navigation = navigationController())
        navigation->pushViewController(page, true);
}
