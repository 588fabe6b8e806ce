/*
 * Builds and runs the personal centre screen. viewDidLoad sets up the table, then buildCard makes
 * the header card from values in the standard user defaults, and a kSchoolInfo observer fetches
 * the profile again each time that notification is posted. The two rows come from datas, and a
 * row's index decides which screen it opens. placeLookup turns the stored numeric "place" into a
 * city name and shows it on the birthplace label. A tap on the avatar opens a sheet whose button
 * index picks camera or library, and the picked image replaces the avatar at once.
 */
#include "Class/Core/SideMenu/PersonalCenterController.h"

#include "Class/Core/SideMenu/AvatarPicture.h"
#include "Class/Core/Accounts/CompleteStudentInfoController.h"
#include "Class/Core/Accounts/ETMetaDataTool.h"
#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Shell/NotificationNames.h"
#include "Class/Core/Accounts/RegisterViewController.h"
#include "Class/Core/Statistics/UsageBeacon.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Lists/TableViewCell.h"

namespace {

constexpr ui::Color kCentreGrey = ui::Color::rgb255(242, 242, 242);

// Makes a white, left-aligned label in the given font size, adds it to the strip and returns it,
// so the caller can keep the labels it updates later.
std::shared_ptr<ui::Label> cardLabel(ui::View& strip, const ui::Rect& frame, const std::string& text, double size = 13)
{
    auto label = ui::make<ui::Label>(frame);
    label->setText(text);
    label->setTextColor(ui::Color::white());
    label->setTextAlignment(ui::TextAlignment::Left);
    label->setFont(ui::Font::systemFont(size));
    strip.addSubview(label);
    return label;
}

} // namespace

void PersonalCenterController::viewDidLoad()
{
    setEdgesForExtendedLayout(ui::RectEdge::None);
    if (auto navigation = navigationController())
        navigation->navigationBar().setTranslucent(false);
    auto& defaults = foundation::UserDefaults::standard();
    // Only a missing value fetches: an empty school name counts as one.
    const bool fetch = defaults.objectForKey("school_name").is_null();
    // Runs before buildCard, so birthplace is still null here and only the stored "placeName" is
    // written; buildCard then reads that value into the label.
    if (defaults.objectForKey("placeName").is_null())
        placeLookup();

    setTitle("个人中心");
    auto table = tableView();
    table->setBackgroundColor(kCentreGrey);
    table->setBounces(false);
    table->setShowsVerticalScrollIndicator(false);
    table->setTableFooterView(ui::make<ui::View>());
    headerView = ui::make<ui::View>(ui::Rect { 0, 0, table->bounds().size.width, kHeaderHeight });
    iconPath = AvatarPicture::path();
    datas = { { .icon = "me_school", .title = "我的大学" }, { .icon = "me_info", .title = "我的信息" } };
    // The HUD covers the table's bounds and lives inside it, and getStudentInfo shows it, so it
    // must exist before any fetch starts.
    progressHUD = ui::make<ui::ProgressHUD>(table->bounds());
    progressHUD->setMinSize({ 115, 115 });
    table->addSubview(progressHUD);
    buildCard();
    // buildCard has filled headerView before it becomes the table header.
    table->setTableHeaderView(headerView);
    // The token is kept in m_schoolInfoObserver, and the owner is held weakly.
    m_schoolInfoObserver = foundation::NotificationCenter::defaultCenter().addObserver(
        weak_from_this(), kSchoolInfo, nullptr, [this](const foundation::Notification&) { getStudentInfo(); });
    // The first fetch comes last, once the HUD and the card labels it updates exist.
    if (fetch)
        getStudentInfo();
}

void PersonalCenterController::buildCard()
{
    auto& defaults = foundation::UserDefaults::standard();
    auto background = ui::make<ui::ImageView>(media::Image::named("backgroundImage"));
    background->setUserInteractionEnabled(true);
    // The strip and the avatar are placed from the bottom of the background image's own height.
    // For example, a 235-point image puts the strip at 168 and the 80-point avatar at 130, so the
    // avatar overlaps the strip's top by 38.
    const double height = background->frame().size.height;
    headerView->addSubview(background);

    auto strip = ui::make<ui::ImageView>(ui::Rect { 0, height - 67, view()->bounds().size.width, 67 });
    strip->setImage(media::Image::named("translucentStrip"));
    background->addSubview(strip);

    iconImage = ui::make<ui::ImageView>(ui::Rect { 15, height - 105, 80, 80 });
    iconImage->setBackgroundColor(ui::Color::red());
    // A radius of 40 is half the 80-point side, so with clipping the avatar is a circle.
    iconImage->layer().setCornerRadius(40);
    iconImage->setClipsToBounds(true);
    iconImage->setUserInteractionEnabled(true);
    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    tap->addTarget(this, &PersonalCenterController::onefingerswip);
    iconImage->addGestureRecognizer(tap);
    background->addSubview(iconImage);

    // Any nonzero "sex" is taken as female here.
    const bool female = defaults.integerForKey("sex") != 0;
    m_nameLabel = cardLabel(*strip, { 110, 10, 85, 20 }, defaults.stringForKey("name"));
    // The sex label only gets text when a saved avatar exists; with the default avatar it stays
    // empty.
    sexlabel = cardLabel(*strip, { 200, 10, 50, 20 }, "");
    cardLabel(*strip, { 13, 43, 170, 20 }, "★★★★★", 17);
    birthplace = cardLabel(*strip, { 110, 32, 170, 15 }, "籍贯-" + defaults.stringForKey("placeName"));
    school = cardLabel(*strip, { 110, 48, 200, 15 }, "学校-" + defaults.stringForKey("school_name"));
    if (auto saved = AvatarPicture::load()) {
        iconImage->setImage(saved);
        sexlabel->setText(female ? "(女)" : "(男)");
    } else {
        showDefaultAvatar(female);
    }
}

void PersonalCenterController::showDefaultAvatar(bool female)
{
    iconImage->setImage(media::Image::named(female ? "girlImage" : "boyImage"));
}

int PersonalCenterController::numberOfRowsInSection(ui::TableView&, int)
{
    return static_cast<int>(datas.size());
}

ui::TableViewCellPtr PersonalCenterController::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath)
{
    auto cell = table.dequeueReusableCellWithIdentifier("Cell");
    if (!cell)
        cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, "Cell");
    // itemAt gives null for a row outside datas, and then the cell keeps the picture and title it
    // already had.
    if (const auto* row = itemAt(datas, indexPath.row)) {
        cell->imageView()->setImage(media::Image::named(row->icon));
        cell->textLabel()->setText(row->title);
    }
    cell->setAccessoryView(ui::make<ui::ImageView>(media::Image::named("personalArrow")));
    return cell;
}

void PersonalCenterController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    auto navigation = navigationController();
    if (!navigation)
        return;
    // Row 0 opens the registration pop-up with no argument, and row 1 pushes the profile form; any
    // other row does nothing.
    if (indexPath.row == 0)
        RegisterViewController::openOver(*navigation, std::nullopt);
    else if (indexPath.row == 1)
        navigation->pushViewController(std::make_shared<CompleteStudentInfoController>(), true);
}

void PersonalCenterController::placeLookup()
{
    auto& defaults = foundation::UserDefaults::standard();
    // Every city whose cityId equals the stored place is written, so with duplicates the last one
    // wins. With no match, "placeName" keeps its earlier value.
    const long long place = defaults.integerForKey("place");
    for (const auto& city : ETMetaDataTool::sharedETMetaDataTool().allCitiesArray) {
        if (city.cityId == place) {
            defaults.setObject(city.city, "placeName");
            defaults.synchronize();
        }
    }
    // Null when this runs before buildCard, which happens in viewDidLoad.
    if (birthplace)
        birthplace->setText("籍贯-" + defaults.stringForKey("placeName"));
}

void PersonalCenterController::getdata()
{
    UsageBeacon::send(9);
}

void PersonalCenterController::onefingerswip()
{
    // The button order must match clickedButtonAtIndex: index 0 takes a photo and index 1 picks a
    // local one.
    auto sheet = ui::make<ui::ActionSheet>("", this, "取消", "",
                                           std::vector<std::string> { AvatarPicture::kTakePhoto, AvatarPicture::kLocalPhoto });
    sheet->showInView(view().get());
}

void PersonalCenterController::clickedButtonAtIndex(ui::ActionSheet&, int buttonIndex)
{
    // Any other index, such as the cancel button's, does nothing.
    if (buttonIndex == 0)
        takePhoto();
    else if (buttonIndex == 1)
        LocalPhoto();
}

void PersonalCenterController::takePhoto()
{
    AvatarPicture::presentPicker(*this, ui::ImagePickerSourceType::Camera, this);
}

void PersonalCenterController::LocalPhoto()
{
    AvatarPicture::presentPicker(*this, ui::ImagePickerSourceType::PhotoLibrary, this);
}

void PersonalCenterController::didFinishPickingImage(ui::ImagePickerController& picker, media::ImagePtr image,
                                                     const ui::PickedMedia&)
{
    // A null image leaves the avatar as it is, but the picker is dismissed either way.
    if (image) {
        iconImage->setImage(image);
        // Kept on the device only; the file is written even if the screen has gone by then.
        AvatarPicture::saveInBackground(image, nullptr);
    }
    picker.dismissViewController(true);
}
