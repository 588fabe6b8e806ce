// The publish form: its checks, the category and condition picker, the
// photo (uploaded as JPEG before the item is sent) and SecondHand/submit.

#include "Tests/Market/MarketTest.h"

#include "Class/Market/MarketPublishController.h"

#include "Platform/Media/ImageCodec.h"
#include "Platform/Media/PhotoLibrary.h"
#include "Platform/UI/Controllers/ActionSheet.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Controls/PhotoGridView.h"
#include "Platform/UI/Controllers/PhotoPicker.h"
#include "Platform/UI/Views/Window.h"

#include "RefServer/DemoData.h"
#include "RefServer/RefServer.h"

#include "Tests/Support/GlobalQueueGate.h"

#include <algorithm>
#include <fstream>
#include <optional>

namespace {

using namespace markettest;
using refserver::ScriptedAnswer;

// Each test starts signed in with two PNGs in the photo library, 12 by 9 and 20 by 10, so a picked
// photo is known by its width; form holds the open publish screen.
class MarketPublishTest : public MarketTest {
protected:
    void SetUp() override
    {
        MarketTest::SetUp();
        signIn();
        const auto library = media::PhotoLibrary::folder();
        std::filesystem::create_directories(library);
        // Written as PNG; the upload is expected as the JPEG of the same picture, as jpegOf makes
        // it.
        std::ofstream(library / "lamp.png", std::ios::binary) << *media::Image::filled({ 12, 9 }, 0xff336699)->pngData();
        std::ofstream(library / "guitar.png", std::ios::binary) << *media::Image::filled({ 20, 10 }, 0xff993366)->pngData();
    }
    void TearDown() override
    {
        // The form is released before the base fixture's teardown runs.
        form.reset();
        MarketTest::TearDown();
    }

    void openForm() { form = open(std::make_shared<MarketPublishController>()); }

    void choose(KXTextField& field, int row)
    {
        // Tapping the field brings up the picker; the row is chosen without animation and
        // confirmed with 确定, which writes its text into the field.
        ASSERT_TRUE(tapView(field));
        form->picker()->selectRow(row, 0, false);
        ASSERT_TRUE(tap("确定"));
    }

    void typeInto(ui::View& input, const std::string& text)
    {
        ASSERT_TRUE(tapView(input));
        type(text);
        // Ends editing so the form drops any lift it made for this field before the next step.
        form->endEditing();
    }

    // Name, category row, condition row and price; an empty text or -1 leaves a field empty.
    void fill(const std::string& name, int category, int condition, const std::string& price)
    {
        if (!name.empty())
            typeInto(*form->productName, name);
        if (category >= 0)
            choose(*form->category, category);
        if (condition >= 0)
            choose(*form->oldNew, condition);
        if (!price.empty())
            typeInto(*form->price, price);
    }

    // Picks the library file through the sheet's "照片".
    void pickPhoto(const std::string& file)
    {
        // The photo button opens a sheet; 照片 chooses the library, and a transition's wait lets the
        // picker appear before it is used and leave after the pick.
        ASSERT_TRUE(tapView(*form->photoButton));
        ASSERT_TRUE(tap("照片"));
        advance(ui::ViewController::kTransitionDuration);
        ASSERT_TRUE(ui::PhotoPicker::shown());
        ASSERT_TRUE(pickPhotos({ file }));
        advance(ui::ViewController::kTransitionDuration);
        EXPECT_EQ(ui::PhotoPicker::shown(), nullptr);
    }

    // Taps "发布" and waits until the HUD is gone.
    void commit()
    {
        ASSERT_TRUE(tap("发布"));
        // until's result is not checked here; callers check the HUD, alert or requests afterwards.
        until([&] { return !form->progressHUD()->isShowing(); });
        testsupport::settle();
    }

    static std::string jpegOf(const std::string& file)
    {
        // The bytes the upload must carry: the library file loaded and encoded with jpegData(0.5).
        return *media::PhotoLibrary::load(media::PhotoLibrary::folder() / file)->jpegData(0.5);
    }

    std::shared_ptr<MarketPublishController> form;
};

TEST_F(MarketPublishTest, TheFormIsCheckedInOrderAndTheDetailsMayStayEmpty)
{
    // Checks run name, category, condition, price and stop at the first missing one: a price
    // without a name still asks for the name, a condition without a category asks for the
    // category. The detail may stay empty, and no case reaches the server.
    const struct {
        const char* name;
        int category;
        int condition;
        const char* price;
        const char* complaint;
    } cases[] = {
        { "", -1, -1, "", "请输入名称" },
        { "", 0, 0, "5", "请输入名称" },
        { "台灯", -1, -1, "", "请选择分类" },
        { "台灯", -1, 1, "5", "请选择分类" },
        { "台灯", 2, -1, "5", "请选择新旧" },
        { "台灯", 2, 1, "", "请输入价格" },
    };
    for (const auto& c : cases) {
        openForm();
        fill(c.name, c.category, c.condition, c.price);
        ASSERT_TRUE(tap("发布"));
        EXPECT_EQ(visibleAlert(), std::string("提示|") + c.complaint + "|确定") << c.complaint;
        ui::AlertView::removeAll();
        navigation()->popToRootViewController(false);
    }
    testsupport::settle();
    EXPECT_TRUE(server().requestsTo(kSubmitPath).empty());
    EXPECT_TRUE(server().requestsTo(refserver::kUploadPath).empty());
}

TEST_F(MarketPublishTest, TheCategoryAndConditionComeFromThePickerOnly)
{
    openForm();
    ASSERT_TRUE(tapView(*form->category));
    // The tapped field becomes editText; the category picker lists eight categories.
    EXPECT_EQ(form->editText(), form->category.get());
    EXPECT_EQ(form->picker()->numberOfRowsInComponent(0), 8);
    type("书");
    EXPECT_EQ(form->category->text(), "") << "no keyboard";
    form->picker()->selectRow(3, 0, false);
    // Cancel discards the selected row 3 and ends editing.
    ASSERT_TRUE(tap("取消"));
    EXPECT_EQ(form->category->text(), "") << "cancel keeps the field empty";
    EXPECT_FALSE(form->category->isFirstResponder());

    ASSERT_TRUE(tapView(*form->oldNew));
    EXPECT_EQ(form->editText(), form->oldNew.get());
    // The condition picker lists seven rows; the last, row 6, reads 损坏.
    EXPECT_EQ(form->picker()->numberOfRowsInComponent(0), 7);
    form->picker()->selectRow(6, 0, false);
    ASSERT_TRUE(tap("确定"));
    EXPECT_EQ(form->oldNew->text(), "损坏");

    choose(*form->category, 7);
    EXPECT_EQ(form->category->text(), "稀奇万一");
    ASSERT_TRUE(tapView(*form->price));
    // The price is typed, not picked: no editText and an empty picker.
    EXPECT_EQ(form->editText(), nullptr);
    EXPECT_EQ(form->picker()->numberOfRowsInComponent(0), 0);
}

TEST_F(MarketPublishTest, WithoutAPhotoTheItemIsSentAtOnceWithAnEmptyPictureAndTheFormCloses)
{
    openForm();
    fill("宿舍台灯", 2, 1, "25");
    typeInto(*form->detail, "宿舍自提");
    commit();
    EXPECT_TRUE(server().requestsTo(refserver::kUploadPath).empty());
    const auto request = server().lastRequestTo(kSubmitPath);
    ASSERT_TRUE(request);
    // Category row 2 is sent as clazz "study" and condition row 1 as old "2"; pic is empty without
    // a photo, and timestamp and sign are taken from the request since they vary.
    EXPECT_EQ(request->fields, (refserver::Fields { { "school_id", "1" }, { "student_id", "1024" }, { "name", "宿舍台灯" },
                                                    { "old", "2" }, { "clazz", "study" }, { "bz", "宿舍自提" }, { "pic", "" },
                                                    { "price", "25" }, { "timestamp", request->field("timestamp") },
                                                    { "sign", request->field("sign") } }));
    EXPECT_TRUE(signedOver(*request, { "school_id", "student_id" }));
    EXPECT_EQ(visibleAlert(), "提示|添加成功|确定");
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_EQ(topController(), root) << "the form closed";
    // The stored row has the signed-in student's mobile, which the request itself never carried.
    const auto stored = server().data().query("SELECT clazz, pic, student_mobile FROM market_item WHERE name = ?", { "宿舍台灯" });
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(store::textOf(stored[0], "clazz"), "study");
    EXPECT_EQ(store::textOf(stored[0], "student_mobile"), "13800138000");
}

TEST_F(MarketPublishTest, APhotoIsUploadedAsJpegFirstAndItsWholeAddressIsSent)
{
    openForm();
    pickPhoto("lamp.png");
    pickPhoto("guitar.png");
    // Width 20 is guitar.png, the photo picked second.
    EXPECT_EQ(form->photoButton->imageForState(ui::ControlState::Normal)->pixelWidth(), 20) << "the second photo replaces the first";
    EXPECT_EQ(form->photoButton->imageForState(ui::ControlState::Highlighted), nullptr);
    fill("吉他", 7, 0, "300");
    commit();
    const auto uploads = server().requestsTo(refserver::kUploadPath);
    ASSERT_EQ(uploads.size(), 1u);
    ASSERT_EQ(uploads[0].files.size(), 1u);
    // One multipart file named pic, a JPEG of guitar.png, the photo shown at commit.
    const auto& part = uploads[0].files[0];
    EXPECT_EQ(part.name, "pic");
    EXPECT_EQ(part.fileName, "uploadImage.jpg");
    EXPECT_EQ(part.contentType, "image/jpeg");
    EXPECT_EQ(part.bytes, jpegOf("guitar.png"));
    EXPECT_TRUE(uploads[0].fields.empty()) << "no other form fields";
    const auto request = server().lastRequestTo(kSubmitPath);
    ASSERT_TRUE(request);
    // The submit's pic is the whole address the upload answered, under the server's uploads
    // folder, and the form keeps the same text as fileString.
    EXPECT_TRUE(request->field("pic").starts_with(server().apiRoot() + refserver::kUploadsFolder)) << request->field("pic");
    EXPECT_EQ(form->fileString(), request->field("pic"));
    // Category row 7 is sent as clazz "other".
    EXPECT_EQ(request->field("clazz"), "other");
    EXPECT_EQ(visibleAlert(), "提示|添加成功|确定");
}

TEST_F(MarketPublishTest, TheUploadReplyTextIsTheAddressWithoutTheWhiteSpaceAroundIt)
{
    const struct {
        const char* reply;
        std::optional<std::string> sent; // nullopt: nothing is submitted
    } cases[] = {
        { " http://pictures.example/a b.jpg\n", "http://pictures.example/a b.jpg" },
        { "\thttp://pictures.example/1.jpg\r\n", "http://pictures.example/1.jpg" },
        { " \r\n", std::nullopt },
        { "http://pictures.example/1.jpg,http://pictures.example/2.jpg", std::nullopt },
        { "http://pictures.example/1\n2.jpg", std::nullopt },
    };
    // White space around the reply is trimmed and a space inside is kept; a reply that is blank
    // after trimming, or holds a comma or a line break inside, sends no submit and shows no alert.
    for (const auto& c : cases) {
        server().clearRequests();
        // Only the upload's reply is scripted; the submit gets the server's own answer.
        server().script(refserver::kUploadPath, ScriptedAnswer::text(c.reply));
        openForm();
        pickPhoto("lamp.png");
        fill("台灯", 2, 0, "5");
        commit();
        const auto request = server().lastRequestTo(kSubmitPath);
        EXPECT_EQ(request.has_value(), c.sent.has_value()) << c.reply;
        if (request && c.sent) {
            EXPECT_EQ(request->field("pic"), *c.sent) << c.reply;
        }
        EXPECT_EQ(visibleAlert(), c.sent ? "提示|添加成功|确定" : "") << c.reply;
        ui::AlertView::removeAll();
        navigation()->popToRootViewController(false);
    }
}

// Whether a view under root shows this text and neither it nor a view above it is hidden.
bool publishShowsText(const ui::View& root, const std::string& text)
{
    // A hidden view hides its whole subtree: it returns before its own text or any child is looked
    // at.
    if (root.isHidden())
        return false;
    if (root.displayText() == text)
        return true;
    for (const auto& child : root.subviews())
        if (publishShowsText(*child, text))
            return true;
    return false;
}

TEST_F(MarketPublishTest, APickedPhotoTakesThePlaceOfTheHint)
{
    openForm();
    EXPECT_TRUE(publishShowsText(*form->view(), MarketPublishController::kPhotoHint));
    ASSERT_TRUE(tapView(*form->photoButton));
    ASSERT_TRUE(tap("照片"));
    advance(ui::ViewController::kTransitionDuration);
    auto picker = ui::PhotoPicker::shown();
    ASSERT_TRUE(picker);
    auto grid = std::dynamic_pointer_cast<ui::PhotoGridView>(picker->view());
    ASSERT_TRUE(grid);
    const auto& photos = grid->photos();
    const auto lamp = std::find_if(photos.begin(), photos.end(), [](const auto& photo) { return photo.filename() == "lamp.png"; });
    ASSERT_NE(lamp, photos.end());
    // The lamp's cell is found by file name rather than by position in the grid.
    ASSERT_TRUE(tapView(grid->cellAt(static_cast<size_t>(lamp - photos.begin())).get()));
    ASSERT_TRUE(testsupport::runUntil([&] { return !picker->isPicking(); })) << "the photo is decoded on the global queue";
    advance(ui::ViewController::kTransitionDuration);
    ASSERT_EQ(ui::PhotoPicker::shown(), nullptr);
    ASSERT_TRUE(form->photoButton->imageForState(ui::ControlState::Normal));
    EXPECT_FALSE(publishShowsText(*form->view(), MarketPublishController::kPhotoHint))
        << "the hint's text shows around the photo";
}

TEST_F(MarketPublishTest, FailuresKeepTheFormFilledForAnotherCommit)
{
    const struct {
        const char* what;
        std::string path;
        ScriptedAnswer answer;
        bool submitted;
        std::string alert;
    } cases[] = {
        { "upload failure", refserver::kUploadPath, ScriptedAnswer::withStatus(500), false, "错误|HTTP status 500|确定" },
        { "upload without data", refserver::kUploadPath, ScriptedAnswer::text(""), false, "" },
        { "a refusal", kSubmitPath, ScriptedAnswer::json({ { "error", 2 }, { "errormsg", "今日发布已达上限" } }), true,
          "提示|今日发布已达上限|确定" },
        { "submit failure", kSubmitPath, ScriptedAnswer::withStatus(502), true, "错误|网络不给力|确定" },
        { "submit without a reply", kSubmitPath, ScriptedAnswer::empty(), true, "" },
        { "a list where a result belongs", kSubmitPath, ScriptedAnswer::json(foundation::Json::array()), true,
          "错误|网络不给力|确定" },
    };
    // Each case fails one step once and expects the form to stay filled with the HUD down; the
    // following commit succeeds and uploads again, two uploads in all. An upload failure or an
    // empty upload reply sends no submit; a refusal shows its errormsg under 提示; a 502 or a list
    // in place of a result shows 网络不给力 under 错误; a submit with no reply shows no alert.
    for (const auto& c : cases) {
        server().clearRequests();
        openForm();
        pickPhoto("lamp.png");
        fill("台灯", 2, 0, "5");
        // Scripted after the fill, for the one step this case fails; the second commit succeeding
        // shows it answered one request only.
        server().script(c.path, c.answer);
        commit();
        EXPECT_EQ(visibleAlert(), c.alert) << c.what;
        EXPECT_EQ(server().requestsTo(kSubmitPath).size(), c.submitted ? 1u : 0u) << c.what;
        EXPECT_FALSE(form->progressHUD()->isShowing()) << c.what;
        EXPECT_EQ(topController(), form) << c.what << ": the form stays";
        EXPECT_EQ(form->productName->text(), "台灯") << c.what;
        // Row 2 of the category picker reads 学习用品.
        EXPECT_EQ(form->category->text(), "学习用品") << c.what;
        ui::AlertView::removeAll();

        commit();
        EXPECT_EQ(server().requestsTo(refserver::kUploadPath).size(), 2u) << c.what << ": each commit uploads again";
        EXPECT_EQ(visibleAlert(), "提示|添加成功|确定") << c.what;
        ui::AlertView::removeAll();
        navigation()->popToRootViewController(false);
    }
}

TEST_F(MarketPublishTest, ACommitWhileOneRunsSendsNothingMore)
{
    openForm();
    pickPhoto("lamp.png");
    fill("台灯", 2, 0, "5");
    // The upload is held at the server, so the commit stays in progress for the checks below.
    const auto upload = server().scriptHeld(refserver::kUploadPath, ScriptedAnswer::text("http://pictures.example/1.jpg"));
    ASSERT_TRUE(tap("发布"));
    // The second commit comes while the photo's upload waits at the server.
    ASSERT_TRUE(settleBesideHeld());
    EXPECT_TRUE(form->progressHUD()->isShowing());
    EXPECT_EQ(form->progressHUD()->labelText(), "正在上传...");
    EXPECT_EQ(form->view()->hitTest(form->commit->center()), form->progressHUD().get()) << "the HUD takes the taps";
    // Called directly because no tap reaches the button under the HUD; it must add no upload and
    // no submit to the one commit under way.
    form->commitDatas();
    server().releaseAnswers(upload);
    until([&] { return !form->progressHUD()->isShowing(); });
    testsupport::settle();
    EXPECT_EQ(server().requestsTo(refserver::kUploadPath).size(), 1u);
    EXPECT_EQ(server().requestsTo(kSubmitPath).size(), 1u);
}

TEST_F(MarketPublishTest, ThePhotoIsEncodedOffTheMainThreadUnderTheHudAndASecondCommitSendsNothingMore)
{
    openForm();
    pickPhoto("lamp.png");
    fill("台灯", 2, 0, "5");
    const auto expected = jpegOf("lamp.png");
    // Counted before the commit, so an unchanged count afterwards shows no encode ran on this
    // thread.
    const auto mainEncodes = media::encodesOnThisThread();
    {
        // While the gate is in scope the test expects no upload even a second on, so the encode on
        // the global queue has not finished.
        testsupport::GlobalQueueGate gate;
        ASSERT_TRUE(tap("发布"));
        EXPECT_TRUE(form->progressHUD()->isShowing()) << "the HUD shows while the photo is encoded";
        EXPECT_EQ(form->progressHUD()->labelText(), "正在上传...");
        EXPECT_EQ(form->view()->hitTest(form->commit->center()), form->progressHUD().get()) << "the HUD takes the taps";
        // No finger reaches the button under the HUD: this is what a second tap would run.
        form->commitDatas();
        advance(1);
        EXPECT_TRUE(server().requestsTo(refserver::kUploadPath).empty()) << "sent before it is encoded";
    }
    until([&] { return !form->progressHUD()->isShowing(); });
    testsupport::settle();
    EXPECT_EQ(media::encodesOnThisThread(), mainEncodes) << "the main thread encoded";
    const auto uploads = server().requestsTo(refserver::kUploadPath);
    ASSERT_EQ(uploads.size(), 1u);
    ASSERT_EQ(uploads[0].files.size(), 1u);
    // The uploaded bytes equal the lamp's JPEG as jpegOf makes it.
    EXPECT_EQ(uploads[0].files[0].bytes, expected);
    EXPECT_EQ(server().requestsTo(kSubmitPath).size(), 1u);
    EXPECT_EQ(visibleAlert(), "提示|添加成功|确定");
}

TEST_F(MarketPublishTest, TheCameraIsOfferedOnlyWhereThereIsOne)
{
    for (const bool camera : { false, true }) {
        // The CAMERA setting decides whether the form finds a camera.
        foundation::Settings::set("CAMERA", camera ? "1" : "0");
        openForm();
        ASSERT_TRUE(tapView(*form->photoButton));
        auto sheet = ui::ActionSheet::visible();
        ASSERT_TRUE(sheet);
        // The sheet offers 拍照 in both cases, as its destructive button at index 0; only with a
        // camera does tapping it show a picker.
        EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string> { "拍照", "照片", "取消" }));
        EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
        ASSERT_TRUE(tap("拍照"));
        advance(ui::ViewController::kTransitionDuration);
        auto picker = std::dynamic_pointer_cast<ui::ImagePickerController>(ui::PhotoPicker::shown());
        EXPECT_EQ(picker != nullptr, camera);
        if (picker) {
            EXPECT_EQ(picker->sourceType(), ui::ImagePickerSourceType::Camera);
            // A camera picker uses the camera source and no editing step; cancelling it leaves the
            // button without a photo.
            EXPECT_FALSE(picker->allowsEditing());
            EXPECT_TRUE(cancelPhotoPick());
            advance(ui::ViewController::kTransitionDuration);
        }
        EXPECT_EQ(form->photoButton->imageForState(ui::ControlState::Normal), nullptr);
        pickPhoto("lamp.png");
        // The library still works after the camera: 12 pixels is lamp.png.
        EXPECT_EQ(form->photoButton->imageForState(ui::ControlState::Normal)->pixelWidth(), 12);
        navigation()->popToRootViewController(false);
    }
}

TEST_F(MarketPublishTest, ThePriceLiftsTheFormOnlyOnShortScreensAndTheDetailsEverywhere)
{
    // Only the 480-point-high screen lifts the view for the price, by 60 points; the detail lifts
    // it by 100 on both; ending editing puts it back at its first y.
    for (const char* screen : { "320x480@2", "320x568@2" }) {
        foundation::Settings::set("SCREEN", screen);
        const bool shortScreen = std::string(screen) == "320x480@2";
        openForm();
        const double top = form->view()->frame().y();
        ASSERT_TRUE(tapView(*form->price));
        EXPECT_EQ(form->view()->frame().y(), top - (shortScreen ? 60 : 0)) << screen;
        form->endEditing();
        EXPECT_EQ(form->view()->frame().y(), top) << screen;
        ASSERT_TRUE(tapView(*form->detail));
        EXPECT_EQ(form->view()->frame().y(), top - 100) << screen;
        form->endEditing();
        EXPECT_EQ(form->view()->frame().y(), top) << screen;
        navigation()->popToRootViewController(false);
    }
}

} // namespace
