/*
 * Tests for the registration pop-up: its layout, the sex choice, the birthplace wheel, the city
 * data, how the request's fields are built, what an incomplete form does, and how the form handles
 * each kind of server reply. The fixture opens the form over the harness's navigation, posts the
 * school notification a tapped search row would post, turns the wheel as a finger would, and fills
 * the three fields the form requires. Tests drive the form through taps on visible titles and
 * through the server's scripted answers. They then check the stored defaults and the recorded
 * requests.
 */
#include "Tests/Core/LoginPopupHarness.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Accounts/ETMetaDataTool.h"
#include "Class/Core/Accounts/RegisterViewController.h"
#include "Class/Core/Accounts/SearchViewController.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Media/Image.h"
#include "Tests/Support/AlertTexts.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

using coretest::PopupHarness;
using foundation::Json;

class RegisterTest : public PopupHarness {
protected:
    // Opens with a typed number by default; passing nullopt opens with none, and the "no number"
    // case shows the form then falls back to the stored "mobile" default.
    std::shared_ptr<RegisterViewController> open(std::optional<std::string> mobile = "13900001111")
    {
        return RegisterViewController::openOver(*navigation, std::move(mobile));
    }

    // Posts the same notification a tapped search row posts, with the school as its user info; the
    // open form listens for it.
    static void chooseSchool(const Json& school)
    {
        foundation::NotificationCenter::defaultCenter().postNotification("selectedSchoolNotice",
                                                                         nullptr, school);
    }

    // The wheel as a finger leaves it: the row is selected and the delegate hears of it.
    static void turn(RegisterViewController& form, int row, int component)
    {
        // After the select in code, the delegate call is made by hand so the form reacts as it
        // would to a finger, for example resetting the city column after a province change.
        form.picker()->selectRow(row, component, false);
        form.didSelectRow(*form.picker(), row, component);
    }

    // Name, birthplace text and a school are the three fields
    // AnIncompleteFormAlertsAndSendsNothing shows are required.
    static void fill(RegisterViewController& form)
    {
        form.name()->setText("王小明");
        form.birthplaceField()->setText("杭州");
        chooseSchool({ { "id", "101" }, { "name", "浙江示范工业大学" } });
    }

    void finishAnswered(RegisterViewController& form, const refserver::ScriptedAnswer& answer)
    {
        // The answer is scripted before 完成 is tapped so the request meets it; waiting for the HUD
        // to hide means the reply or the failure has been handled.
        server().script(action("Student/regStudent2"), answer);
        tap("完成");
        ASSERT_TRUE(until([&] { return !form.progressHUD()->isShowing(); }));
    }
};

TEST_F(RegisterTest, BuildsThePanelFromTheBottomUp)
{
    auto form = open();
    // The fields sit 50 points apart, from the school view at y 247 up to the name at y 147.
    EXPECT_EQ(form->popView()->bounds(), (ui::Rect { 0, 0, 260, 392 }));
    EXPECT_EQ(form->chooseSchoolView()->frame(), (ui::Rect { 15, 247, 230, 35 }));
    EXPECT_EQ(form->birthplaceField()->frame(), (ui::Rect { 15, 197, 230, 35 }));
    EXPECT_EQ(form->name()->frame(), (ui::Rect { 15, 147, 230, 35 }));
    EXPECT_EQ(form->birthplaceField()->inputView(), form->picker());
    EXPECT_EQ(form->birthplaceField()->inputAccessoryView(), form->pickerAccessory());
    EXPECT_EQ(form->birthplaceField()->placeholder(), "籍贯");
    EXPECT_EQ(form->name()->placeholder(), "姓名");
    // The cover is added to the navigation's view, not to the panel.
    EXPECT_EQ(form->cover()->superview(), navigation->view().get());
    EXPECT_GT(form->provinceArray.size(), 30u);
}

TEST_F(RegisterTest, SexStartsFromTheProfileAndATapOnTheSelectedButtonKeepsIt)
{
    auto form = open();
    // With no "sex" default the form starts on 男, sex 0; a tap on the selected button leaves it
    // selected.
    EXPECT_EQ(form->selectedSexButton()->currentTitle(), "男");
    auto male = form->selectedSexButton();
    tapView(*male);
    EXPECT_TRUE(male->isSelected());
    EXPECT_EQ(form->registration().sex, 0);

    // With "sex" set to "1" before opening, a new form starts on 女 with sex 1.
    defaults().setObject("1", "sex");
    auto second = open();
    EXPECT_EQ(second->selectedSexButton()->currentTitle(), "女");
    EXPECT_EQ(second->registration().sex, 1);
}

// The sex buttons straddle the lower edge of the panel's logo, so the chosen
// sex's picture lies mostly on the logo: it must stand out there by 1.5 : 1,
// as the screen audit asks of a picture a person has to see, or a new
// student cannot tell which sex is chosen.
TEST_F(RegisterTest, TheChosenSexsPictureStandsOutOnTheLogo)
{
    // Relative luminance as in the WCAG contrast ratio: each 8-bit sRGB channel is linearised and
    // weighted 0.2126, 0.7152 and 0.0722; the top byte is ignored.
    const auto luminanceOf = [](uint32_t argb) {
        const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        const auto channel = [&](int shift) { return linear(((argb >> shift) & 0xFF) / 255.0); };
        return 0.2126 * channel(16) + 0.7152 * channel(8) + 0.0722 * channel(0);
    };
    for (const char* sex : { "0", "1" }) {
        SCOPED_TRACE(std::string("profile sex ") + sex);
        defaults().setObject(sex, "sex");
        auto form = open();
        const auto& button = form->selectedSexButton();
        const auto picture = button->currentImage();
        const auto& logoView = form->popView()->logoView();
        const auto logo = logoView->image();
        ASSERT_TRUE(picture && logo);
        // The picture's frame in the logo view's points, so picture pixels can be matched to logo
        // pixels.
        const ui::Rect place = button->imageView()->convertRectToView(button->imageView()->bounds(), logoView.get());
        // Logo pixels per logo-view point; for example a 520-pixel-wide image in a 260-point view
        // gives 2.
        const double logoPixels = logo->pixelWidth() / logoView->bounds().width();
        int ink = 0, standingOut = 0;
        for (int y = 0; y < picture->pixelHeight(); ++y) {
            for (int x = 0; x < picture->pixelWidth(); ++x) {
                const uint32_t pixel = picture->pixels()[static_cast<size_t>(y * picture->pixelWidth() + x)];
                const double alpha = (pixel >> 24) / 255.0;
                // Centre of picture pixel (x, y) in logo points: at scale 2, pixel 0 lies 0.25
                // point inside the frame's origin.
                const double lx = place.minX() + (x + 0.5) / picture->scale(), ly = place.minY() + (y + 0.5) / picture->scale();
                // Pixels under half opacity, and pixels past the logo's right or bottom edge, are
                // not counted.
                if (alpha < 0.5 || lx >= logoView->bounds().width() || ly >= logoView->bounds().height())
                    continue; // no ink, or ink on the panel below the logo
                // The logo pixel under that point, by truncating both coordinates.
                const uint32_t behind = logo->pixels()[static_cast<size_t>(static_cast<int>(ly * logoPixels) * logo->pixelWidth()
                                                                             + static_cast<int>(lx * logoPixels))];
                // The premultiplied picture over the opaque logo.
                uint32_t over = 0;
                for (int shift : { 0, 8, 16 }) {
                    // Each colour channel is source plus (1 − alpha) times the logo's, clamped to
                    // 255; the alpha byte of over stays zero.
                    const double c = ((pixel >> shift) & 0xFF) + (1 - alpha) * ((behind >> shift) & 0xFF);
                    over |= static_cast<uint32_t>(std::min(255.0, c)) << shift;
                }
                const double a = luminanceOf(over), b = luminanceOf(behind);
                ++ink;
                // For example, luminances 0.5 and 0.3 give 0.55 / 0.35 ≈ 1.57, which counts as
                // standing out.
                if ((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) >= 1.5)
                    ++standingOut;
            }
        }
        ASSERT_GT(ink, 0) << "the picture lies on the logo";
        // At least half the inked pixels must stand out; doubling standingOut avoids a division.
        EXPECT_GE(standingOut * 2, ink) << standingOut << " of " << ink << " pixels of \"" << picture->name()
                                        << "\" stand out from the logo";
    }
}

TEST_F(RegisterTest, TheWheelPicksTheFirstCityAndAProvinceChangeResetsTheCityColumn)
{
    auto form = open();
    auto& wheel = *form->picker();
    // A tap on the birthplace brings the wheel up with its bar of 取消 and 确定.
    ASSERT_TRUE(tapView(*form->birthplaceField()));
    EXPECT_EQ(form->numberOfComponentsInPickerView(wheel), 2);
    EXPECT_EQ(form->titleForRow(wheel, 0, 0), "北京市");
    // Confirming without a turn takes the first row of each column: the field gets 北京 and cityId
    // 1.
    ASSERT_TRUE(tap("确定"));
    EXPECT_EQ(form->birthplaceField()->text(), "北京");
    EXPECT_EQ(form->cityId, 1);

    ASSERT_TRUE(tapView(*form->birthplaceField()));
    turn(*form, 2, 0); // 河北省
    turn(*form, 3, 1); // 邯郸
    EXPECT_EQ(form->titleForRow(wheel, 3, 1), "邯郸");
    // A province change puts the city column back on row 0, here 杭州, not on row 3.
    turn(*form, 10, 0); // 浙江省
    EXPECT_EQ(wheel.selectedRowInComponent(1), 0);
    EXPECT_EQ(form->titleForRow(wheel, 0, 1), "杭州");
    ASSERT_TRUE(tap("确定"));
    EXPECT_EQ(form->birthplaceField()->text(), "杭州");
    EXPECT_EQ(form->cityId, 87);

    form->birthplaceField()->setText("杭州");
    ASSERT_TRUE(tapView(*form->birthplaceField()));
    turn(*form, 0, 0);
    // 取消 keeps the earlier text and cityId although the wheel was turned, and takes the field out
    // of first responder.
    ASSERT_TRUE(tap("取消"));
    EXPECT_EQ(form->birthplaceField()->text(), "杭州");
    EXPECT_EQ(form->cityId, 87);
    EXPECT_FALSE(form->birthplaceField()->isFirstResponder());
}

// Every city in provinceCity.json must be found by its id with the same name, and the counts must
// match, so the file and the tool's list cannot drift apart.
TEST_F(RegisterTest, TheCityFilesAgreeOnEveryId)
{
    auto& tool = ETMetaDataTool::sharedETMetaDataTool();
    EXPECT_EQ(&tool, &ETMetaDataTool::sharedETMetaDataTool());
    std::ifstream in(foundation::Paths::resourcePath("provinceCity.json"));
    std::stringstream text;
    text << in.rdbuf();
    const auto provinces = foundation::parseJson(text.str());
    size_t count = 0;
    for (const auto& province : provinces) {
        for (const auto& city : province["cities"]) {
            const auto found = tool.cityWithId(foundation::int64Of(city, "cityId"));
            ASSERT_TRUE(found) << city.dump();
            EXPECT_EQ(found->city, foundation::textOf(city, "city"));
            ++count;
        }
    }
    EXPECT_EQ(count, tool.allCitiesArray.size());
    EXPECT_GT(count, 330u);

    // A load from a file that is not there leaves the list empty rather than keeping the earlier
    // cities; the call without a path loads them again.
    ETMetaDataTool::sharedETMetaDataTool().loadCityData(dataDir() / "missing.json");
    EXPECT_TRUE(tool.allCitiesArray.empty());
    tool.loadCityData();
    EXPECT_EQ(tool.allCitiesArray.size(), count);
}

TEST_F(RegisterTest, RequestBuilderTable)
{
    struct Case {
        const char* name;
        std::optional<std::string> mobile;
        Json phoneNum;   // stored "phoneNum" (null: none)
        Json place;      // profile "place" (null: none)
        int wheelCity;   // cityId chosen on the wheel (0: none)
        Json sd;         // stored "sd"
        bool female;
        RegisterViewController::Registration expected;
    };
    // A stored phoneNum beats the typed number, and without a typed number the stored "mobile" is
    // used; a wheel city beats the profile's place, which may be text or a number, and a numeric
    // "sd" of 3 becomes "3".
    const Case cases[] = {
        { "typed number", "13900001111", nullptr, nullptr, 0, "101", false, { "13900001111", "王小明", 0, "101", 0 } },
        { "phoneNum wins", "13900001111", "13700002222", nullptr, 0, "101", true, { "13700002222", "王小明", 1, "101", 0 } },
        { "wheel city", "13900001111", nullptr, "87", 5, "2", false, { "13900001111", "王小明", 0, "2", 5 } },
        { "profile place", "13900001111", nullptr, "87", 0, "2", false, { "13900001111", "王小明", 0, "2", 87 } },
        { "numeric place", "13900001111", nullptr, 12, 0, 3, false, { "13900001111", "王小明", 0, "3", 12 } },
        { "no number", std::nullopt, nullptr, nullptr, 0, "1", false, { "13800138000", "王小明", 0, "1", 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults().setObject("13800138000", "mobile");
        defaults().setObject(c.phoneNum, StudentProfile::kPhoneNum);
        defaults().setObject(c.place, "place");
        auto form = open(c.mobile);
        // "sd" is stored after the form opens, so registration() reads it when called, not when
        // the form opens.
        defaults().setObject(c.sd, RegisterViewController::kSchoolDefaultsKey);
        form->name()->setText("王小明");
        form->cityId = c.wheelCity;
        if (c.female)
            tap("女");
        const auto r = form->registration();
        EXPECT_EQ(r.mobile, c.expected.mobile);
        EXPECT_EQ(r.name, c.expected.name);
        EXPECT_EQ(r.sex, c.expected.sex);
        EXPECT_EQ(r.schoolId, c.expected.schoolId);
        EXPECT_EQ(r.place, c.expected.place);
    }
}

TEST_F(RegisterTest, AnIncompleteFormAlertsAndSendsNothing)
{
    const struct {
        const char* name;
        const char* place;
        bool school;
    } cases[] = { { "", "杭州", true }, { "王小明", "", true }, { "王小明", "杭州", false } };
    for (const auto& c : cases) {
        auto form = open();
        form->name()->setText(c.name);
        form->birthplaceField()->setText(c.place);
        if (c.school)
            chooseSchool({ { "id", "101" }, { "name", "浙江示范工业大学" } });
        tap("完成");
        EXPECT_EQ(visibleAlert(), "提示|请把信息填写完整|确定");
        // The form stays on the navigation after the alert; the close picture and a second of time
        // then take it away before the next case.
        EXPECT_EQ(form->parentViewController(), navigation);
        tapAlert("确定");
        tapPicture("close");
        advance(1);
    }
    testsupport::settle();
    // After settling, no registration request was sent for any case.
    EXPECT_TRUE(server().requestsTo(action("Student/regStudent2")).empty());
}

TEST_F(RegisterTest, AChosenSchoolFillsTheFieldAndIsRemembered)
{
    auto form = open();
    chooseSchool({ { "id", "101" }, { "name", "浙江示范工业大学" } });
    EXPECT_EQ(form->chooseSchoolView()->chooseLabel()->text(), "浙江示范工业大学");
    EXPECT_EQ(form->schoolId, "101");
    EXPECT_EQ(defaults().stringForKey("sd"), "101");
    // A numeric id is stored under "sd" as the text "2".
    chooseSchool({ { "id", 2 }, { "name", "Velmora Demo University" } });
    EXPECT_EQ(form->chooseSchoolView()->chooseLabel()->text(), "Velmora Demo University");
    EXPECT_EQ(defaults().stringForKey("sd"), "2");
}

TEST_F(RegisterTest, AnAcceptedRegistrationSignsInAndStoresTheProfile)
{
    auto form = open("13900001111");
    fill(*form);
    tap("完成");
    EXPECT_EQ(form->progressHUD()->labelText(), "请稍等...");
    // The form's view leaves its superview at once, while the controller stays until a second has
    // passed.
    EXPECT_EQ(form->view()->superview(), nullptr);
    ASSERT_TRUE(until([&] { return loginPosts.size() == 3; }));
    const auto sent = server().lastRequestTo(action("Student/regStudent2"));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->status, 200);
    std::vector<std::string> names;
    for (const auto& [name, value] : sent->fields)
        names.push_back(name);
    // The fields go out in this order; the sign covers the mobile and the school id with the
    // timestamp, and token repeats it.
    EXPECT_EQ(names, (std::vector<std::string> { "mobile", "name", "sex", "school_id", "place", "timestamp", "token", "sign" }));
    EXPECT_EQ(sent->field("token"), sent->field("sign"));
    EXPECT_EQ(sent->field("sign"), ApiRequest::sign({ "13900001111", "101" }, sent->field("timestamp")));
    EXPECT_EQ(sent->field("name"), "王小明");
    // With no wheel city and no profile place, place is sent as "0".
    EXPECT_EQ(sent->field("place"), "0");
    EXPECT_EQ(defaults().stringForKey("school_name"), "浙江示范工业大学");
    EXPECT_EQ(defaults().stringForKey("mobile"), "13900001111");
    EXPECT_FALSE(defaults().stringForKey("id").empty());
    // The new id from the reply is used at once to fetch the student.
    EXPECT_EQ(server().lastRequestTo(action("Student/getStudent"))->field("student_id"), defaults().stringForKey("id"));
    advance(1);
    EXPECT_EQ(form->parentViewController(), nullptr);
    EXPECT_FALSE(form->progressHUD()->isShowing());
}

TEST_F(RegisterTest, RefusedUnreadableAndFailedRegistrationsLeaveTheProfileAlone)
{
    const struct {
        const char* name;
        refserver::ScriptedAnswer answer;
        const char* alert;
    } cases[] = {
        { "refused", refserver::ScriptedAnswer::text(R"({"error":1,"id":"该手机号已注册"})"), "提示|该手机号已注册|确定" },
        { "not JSON", refserver::ScriptedAnswer::text("<html>oops</html>", "text/html"), "提示|注册失败,请稍后重试|确定" },
        { "accepted without id", refserver::ScriptedAnswer::text(R"({"error":0})"), "提示|注册失败,请稍后重试|确定" },
        { "empty", refserver::ScriptedAnswer::empty(), testsupport::kServerTimeoutAlert },
        { "transport", refserver::ScriptedAnswer::withStatus(500), "" },
    };
    // A stored id shows whether any failed reply overwrites the profile.
    defaults().setObject("77", "id");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = defaults().dictionaryRepresentation();
        auto form = open();
        fill(*form);
        // The snapshot is taken after fill because choosing a school stores "sd".
        const auto expectedDefaults = defaults().dictionaryRepresentation();
        finishAnswered(*form, c.answer);
        // The refused reply's message comes from its "id" field; unreadable JSON or an accepted
        // reply without an id give the generic alert, an empty reply the timeout alert, and a 500
        // none.
        EXPECT_EQ(visibleAlert(), c.alert);
        EXPECT_EQ(defaults().dictionaryRepresentation(), expectedDefaults);
        EXPECT_EQ(defaults().stringForKey("id"), "77");
        EXPECT_TRUE(loginPosts.empty());
        (void)before;
        ui::AlertView::removeAll();
        advance(1);
    }
    EXPECT_TRUE(server().requestsTo(action("Student/getStudent")).empty());
}

} // namespace
