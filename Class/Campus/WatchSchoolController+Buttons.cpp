// The seven campus buttons in three columns, and what each one opens.

#include "Class/Campus/WatchSchoolController.h"

#include "Class/Campus/CampusNavigation.h"
#include "Class/Campus/MapViewController.h"
#include "Class/Campus/WSTableViewController.h"

#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Media/Image.h"
#include "Platform/UI/Text/Label.h"

namespace {

// Buttons per row: entry i sits in column i % 3 and row i / 3.
constexpr int kColumns = 3;

// The profile's address under key; none when the profile lacks it.
std::optional<std::string> profileAddress(const char* key)
{
    const auto value = foundation::UserDefaults::standard().objectForKey(key);
    // A key missing from the defaults reads as null and gives no address; any other value is
    // turned into text.
    if (value.is_null())
        return std::nullopt;
    return foundation::textOf(value);
}

} // namespace

// Entry order is grid order, and tags 1001 to 1007 are what btnClick switches on.
const std::array<WatchSchoolController::CampusButton, 7>& WatchSchoolController::campusButtons()
{
    static const std::array<CampusButton, 7> table { {
        { 1001, "学校简介", "school_introduction@2x.png", "school_introduction_h@2x.png", ui::Color::rgb255(255, 193, 0) },
        { 1002, "学院专业", "school_specialty@2x.png", "school_specialty_h@2x.png", ui::Color::rgb255(0, 192, 143) },
        { 1003, "规章制度", "school_regulation@2x.png", "school_regulation_h@2x.png", ui::Color::rgb255(202, 125, 183) },
        { 1004, "公共服务", "school_telephone@2x.png", "school_telephone_h@2x.png", ui::Color::rgb255(0, 192, 143) },
        { 1005, "学校历程", "school_history@2x.png", "school_history_h@2x.png", ui::Color::rgb255(187, 202, 12) },
        { 1006, "校园公交", "school_bus@2x.png", "school_bus_h@2x.png", ui::Color::rgb255(255, 193, 0) },
        { 1007, "学校地图", "school_map@2x.png", "school_map_h@2x.png", ui::Color::rgb255(202, 125, 183) },
    } };
    return table;
}

void WatchSchoolController::setupButton(ui::ScrollView& scrollView)
{
    int i = 0;
    for (const auto& item : campusButtons()) {
        // Columns are 100 points apart from x 20, rows 105 apart. The fifth entry (i = 4) lands at
        // x 120 with row 105, so its button starts at y 115 and its label at y 195.
        const double x = 100.0 * (i % kColumns) + 20;
        const double row = 105.0 * (i / kColumns);
        auto label = ui::make<ui::Label>(ui::Rect { x, row + 90, 80, 15 });
        label->setText(item.title);
        label->setTextAlignment(ui::TextAlignment::Center);
        label->setFont(ui::Font::systemFont(13));
        label->setTextColor(item.labelColor);
        scrollView.addSubview(label);

        // Above its label, so a finger looking for the title finds the button.
        auto button = ui::make<ui::Button>(ui::Rect { x, row + 10, 80, 70 });
        button->setImage(media::Image::named(item.picture));
        button->setImage(media::Image::named(item.highlightedPicture), ui::ControlState::Highlighted);
        // The title names the button (a list takes it as its own); the label below shows it.
        button->setTitle(item.title);
        button->titleLabel()->setHidden(true);
        button->setTag(item.tag);
        button->addTarget(this, &WatchSchoolController::btnClick, ui::ControlEvents::TouchUpInside);
        scrollView.addSubview(button);
        ++i;
    }
}

void WatchSchoolController::btnClick(ui::Button& sender)
{
    // Pages open on the pager that holds the tab, not on the tab itself.
    const auto pager = perSVC();
    const int tag = sender.tag();
    switch (tag) {
    case 1001:
        campus::openWebPage(pager.get(), "学校简介", profileAddress("descp_url"));
        return;
    case 1002:
    case 1003:
    case 1004:
    case 1005: {
        // Indexed by tag - 1002, so tags 1002 to 1005 take entries 0 to 3 in this order.
        static const char* const actions[] = { "School/getCollegeList", "School/getRules", "School/getServerList",
                                               "School/getHistoryList1" };
        auto list = std::make_shared<WSTableViewController>();
        // The list's name is the button title set in setupButton.
        list->name = sender.titleForState(ui::ControlState::Normal);
        // The list tag: 1002 gives 2 (Specialties), 1003 gives 3 (Rules), 1004 and 1005 give 4
        // (WebPage).
        list->params = WSTableViewController::Params {
            .key = "school_id",
            .value = StudentProfile::schoolId("0"),
            .actionName = actions[tag - 1002],
            .tag = tag <= 1003 ? tag - 1000 : 4,
        };
        campus::push(pager.get(), std::move(list));
        return;
    }
    case 1006:
        campus::openWebPage(pager.get(), "校园公交", profileAddress("bus_url"));
        return;
    case 1007:
        // The map gets the student's school id, as the list requests send it.
        campus::push(pager.get(), MapViewController::initWithSchoolId(StudentProfile::schoolId("0")));
        return;
    // Tags outside 1001 to 1007 open nothing.
    default:
        return;
    }
}
