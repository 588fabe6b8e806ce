/*
 * Builds and fills the item detail screen. The layout is registered once during static
 * initialisation. When its owner is a MarketDetailController, the layout gives the views to the
 * screen as outlets and makes the screen the table's data source and delegate. screenDidLoad
 * styles the call button once the outlets exist. screenWillAppear fills the views from the item
 * that setInfo gave, and the table shows two rows: the name with the condition text, then the
 * details.
 */
#include "Class/Market/MarketDetailController.h"

#include "Class/Core/Helpers/DeviceModel.h"
#include "Class/Core/Helpers/HelpUtil.h"
#include "Class/Core/Widgets/StandardAlerts.h"
#include "Class/Market/MarketItem.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Media/ImageLoader.h"
#include "Platform/UI/Views/Application.h"
#include "Platform/UI/Views/LayoutRegistry.h"
#include "Platform/UI/Lists/TableViewCell.h"
#include "Platform/UI/Views/Window.h"

namespace {

// There is one reuse identifier, because both rows use the same cell style.
constexpr const char* kCellIdentifier = "Cell";

// The screen's layout: the picture on top, price and time under it, the two
// info rows and the call button.
const bool layoutRegistered = [] {
    // Runs once, when this file's statics are initialised, so the layout is in the registry under
    // the class name before loadView looks it up.
    ui::LayoutRegistry::registerLayout("MarketDetailController", [](ui::ViewController* owner) {
        // The layout is as wide as the screen.
        const double width = ui::Screen::main().size.width;
        auto root = ui::make<ui::View>(ui::Rect { 0, 0, width, 504 });
        root->setBackgroundColor(ui::Color::white());
        auto picture = ui::make<ui::ImageView>(ui::Rect { 0, 0, width, 200 });
        picture->setContentMode(ui::ContentMode::ScaleAspectFit);
        picture->setClipsToBounds(true);
        auto price = ui::make<ui::Label>(ui::Rect { 10, 205, 150, 30 });
        price->setFont(ui::Font::boldSystemFont(20));
        price->setTextColor(ui::Color::rgb255(227, 64, 71));
        auto time = ui::make<ui::Label>(ui::Rect { 160, 205, 150, 30 });
        time->setFont(ui::Font::systemFont(13));
        time->setTextColor(ui::Color::gray());
        time->setTextAlignment(ui::TextAlignment::Right);
        // The table is two rows of kRowHeight, 110 high, from y 240 to 350, and the call button
        // starts below it at 370.
        auto table = ui::make<ui::TableView>(ui::Rect { 0, 240, width, 2 * MarketDetailController::kRowHeight });
        table->setBounces(false);
        auto call = ui::make<ui::Button>(ui::Rect { 20, 370, 280, 44 });
        call->setTitle("联系卖家");
        call->setTitleColor(ui::Color::white());
        call->setImage(media::Image::named("callSeller"));
        for (ui::ViewPtr view : std::initializer_list<ui::ViewPtr> { picture, price, time, table, call })
            root->addSubview(std::move(view));
        // For any other owner the views are still built, but no outlet, data source or action is
        // wired.
        if (auto* screen = dynamic_cast<MarketDetailController*>(owner)) {
            screen->topImageView = picture;
            screen->price = price;
            screen->dataTime = time;
            screen->infoView = table;
            screen->concatButton = call;
            table->setDataSource(screen);
            table->setDelegate(screen);
            call->addTarget(screen, &MarketDetailController::contact, ui::ControlEvents::TouchUpInside);
        }
        return root;
    });
    return true;
}();

} // namespace

void MarketDetailController::loadView()
{
    (void)layoutRegistered;
    // Passing this as the owner is what sets the outlets that screenDidLoad and screenWillAppear
    // use.
    setView(ui::LayoutRegistry::loadLayout(className(), this));
}

void MarketDetailController::screenDidLoad()
{
    // The config is read once for each screen so that keyForValue can turn the condition code into
    // its text.
    m_config = MarketPublishConfig::read();
    setTitle(kTitle);
    concatButton->setBackgroundImage(HelpUtil::imageFromColor(ui::Color::rgb255(237, 178, 28)));
    // With left alignment, the picture sits 75 in from the left and the title is pulled 8 points
    // further left.
    concatButton->setImageEdgeInsets({ 0, 75, 0, 5 });
    concatButton->setTitleEdgeInsets({ 0, -8, 0, 0 });
    concatButton->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    // The corner radius shows on the background image only because masksToBounds clips to it.
    concatButton->layer().setCornerRadius(4);
    concatButton->layer().setMasksToBounds(true);
    concatButton->setClipsToBounds(true);
    infoView->setAllowsSelection(false);
}

void MarketDetailController::screenWillAppear(bool)
{
    // m_info is never null here: it starts as an empty item, and setInfo replaces a null with one.
    dataTime->setText(m_info->create_time);
    // A price of "12" shows as "¥12".
    price->setText(m_info->priceText());
    // Loaded again at each appearance, without a placeholder.
    if (m_info->pic)
        media::ImageLoader::shared().load(*m_info->pic, nullptr, topImageView);
    infoView->reloadData();
}

void MarketDetailController::contact()
{
    const auto mobile = m_info->student_mobile;
    // Calling is offered only when the model string is exactly "iPhone". Any other model gets the
    // no-phone alert before the number is looked at.
    if (DeviceModel::model() != kCallingModel) {
        AlertText { "提示", kNoPhoneMessage }.show();
        return;
    }
    // An empty number does nothing and shows no alert.
    if (mobile.empty())
        return;
    // The platform opens only a number of digits and "+"; the number itself is never logged.
    if (!ui::Application::shared().openURL(kDialPrefix + mobile))
        foundation::log("MarketDetailController: the seller's number is no dialable number");
}

int MarketDetailController::numberOfRowsInSection(ui::TableView&, int)
{
    // Always two rows: the name with its condition, then the details.
    return 2;
}

ui::TableViewCellPtr MarketDetailController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                   const ui::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, kCellIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    if (indexPath.row == 0) {
        cell->textLabel()->setText(m_info->name);
        cell->textLabel()->setFont(ui::Font::systemFont(18));
        // The condition code is looked up in the config's third table, and an unknown code shows
        // as empty text.
        cell->detailTextLabel()->setText(keyForValue(m_info->old));
        cell->detailTextLabel()->setFont(ui::Font::systemFont(15));
    } else {
        cell->textLabel()->setText(m_info->bz);
        // The detail text is cleared because a cell reused from row 0 would still show the
        // condition text.
        cell->detailTextLabel()->setText("");
    }
    return cell;
}

double MarketDetailController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return kRowHeight;
}
