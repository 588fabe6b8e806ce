// The market home: its category buttons, the newest "book" items and where
// its buttons and rows lead.

#include "Tests/Market/MarketTest.h"

#include "Class/Market/MarketDetailController.h"
#include "Class/Market/MarketListController.h"
#include "Class/Market/MarketPublishController.h"
#include "Class/Market/MarketSearchController.h"
#include "Class/Market/StrollMarketController.h"

#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Lists/RefreshFooter.h"
#include "Tests/Support/AlertTexts.h"

namespace {

using namespace markettest;
using refserver::ScriptedAnswer;

// The home controller is kept in a member so tests can reach it after showShell. TearDown releases
// it before the base class tears down.
class StrollMarketTest : public MarketTest {
protected:
    std::shared_ptr<StrollMarketController> openHome()
    {
        // Each call replaces any earlier home. The failure test relies on this to open a fresh one
        // for every case.
        home = std::make_shared<StrollMarketController>();
        showShell(home);
        return home;
    }
    void TearDown() override
    {
        home.reset();
        MarketTest::TearDown();
    }

    std::shared_ptr<StrollMarketController> home;
};

TEST_F(StrollMarketTest, TheCategoryButtonsLieInTwoRowsOfFour)
{
    openHome();
    const auto& buttons = home->categoryButtons();
    ASSERT_EQ(buttons.size(), 8u);
    // The columns start at 27.2 and step by 73.2. i % 4 picks the column and i < 4 picks the row,
    // so button 5 sits at x 100.4, y 103.
    const double columns[] = { 27.2, 100.4, 173.6, 246.8 };
    const char* titles[] = { "书籍影音", "电子商品", "学习用品", "体育用品", "饰品摆设", "服装", "植物宠物", "稀奇玩意" };
    const char* pictures[] = { "book", "electron", "study", "sport", "ornament", "dress", "plant", "curiou" };
    for (int i = 0; i < 8; ++i) {
        const auto& button = *buttons[static_cast<size_t>(i)];
        const auto frame = button.frame();
        // EXPECT_NEAR is used because fractional column positions need not come out exact in
        // floating point.
        EXPECT_NEAR(frame.x(), columns[i % 4], 1e-9) << i;
        EXPECT_EQ(frame.y(), i < 4 ? 22 : 103) << i;
        EXPECT_EQ(frame.size, (ui::Size { 46, 81 })) << i;
        // Each button's tag equals its index, in the same order as the titles and pictures.
        EXPECT_EQ(button.tag(), i);
        EXPECT_EQ(button.currentTitle(), titles[i]);
        EXPECT_EQ(button.currentImage()->name(), pictures[i]);
    }
    // The 320×290 header holds both rows of buttons.
    EXPECT_EQ(home->tableView()->tableHeaderView()->frame(), (ui::Rect { 0, 0, 320, 290 }));
}

TEST_F(StrollMarketTest, ACategoryButtonDrawsItsPictureAndTitleInFixedPlacesWhateverItsSize)
{
    // A zero-size button is included to show that the layout ignores the button's own size.
    for (const ui::Size size : { ui::Size { 46, 81 }, ui::Size { 100, 30 }, ui::Size { 0, 0 } }) {
        auto button = ui::make<CustomButton>(ui::Rect { 5, 5, size.width, size.height });
        button->setImage(media::Image::named("book"));
        button->setTitle("书籍影音");
        button->layoutIfNeeded();
        // Both frames reach beyond a 46-point-wide button. The title is 120 wide and starts at
        // -32, so its centre is at x 28.
        EXPECT_EQ(button->imageView()->frame(), (ui::Rect { 0, -10, 55, 75 }));
        EXPECT_EQ(button->titleLabel()->frame(), (ui::Rect { -32, 60, 120, 20 }));
        EXPECT_EQ(button->titleLabel()->textAlignment(), ui::TextAlignment::Center);
        EXPECT_EQ(button->imageView()->contentMode(), ui::ContentMode::ScaleAspectFit);
        EXPECT_EQ(button->currentTitleColor(), ui::Color::darkGray());
    }
}

// Where a label's text is drawn: its measured size, centred in the label, in
// the coordinates of view.
ui::Rect strollTextRect(const ui::Label& label, const ui::View& view)
{
    // The text is measured within the label's bounds and centred, matching the centred alignment.
    // A 120×20 label with 64×17 text gives an origin of (28, 1.5) in the label.
    const ui::Size text = label.sizeThatFits(label.bounds().size);
    const ui::Rect bounds = label.bounds();
    return label.convertRectToView({ (bounds.width() - text.width) / 2, (bounds.height() - text.height) / 2, text.width, text.height },
                                   &view);
}

// Where an aspect-fit picture view draws its picture, in the coordinates of view.
ui::Rect strollPictureRect(const ui::ImageView& picture, const ui::View& view)
{
    const ui::Rect bounds = picture.bounds();
    const ui::Size size = picture.image()->size();
    // The smaller ratio keeps the whole picture inside the view. For 55×75 bounds and a 100×100
    // picture, fit is 0.55, so the picture is drawn 55×55 at (0, 10). The view must have an image.
    const double fit = std::min(bounds.width() / size.width, bounds.height() / size.height);
    const ui::Size drawn { size.width * fit, size.height * fit };
    return picture.convertRectToView({ (bounds.width() - drawn.width) / 2, (bounds.height() - drawn.height) / 2, drawn.width,
                                       drawn.height },
                                     &view);
}

TEST_F(StrollMarketTest, EveryCategoryTitleReadsClearOfThePicturesAndTheWave)
{
    openHome();
    auto header = home->tableView()->tableHeaderView();
    // The header is laid out first so every button frame is final before the rects are converted
    // into header coordinates.
    header->layoutIfNeeded();
    std::vector<ui::Rect> pictures;
    for (const auto& button : home->categoryButtons())
        pictures.push_back(strollPictureRect(*button->imageView(), *header));
    // The wave is the header subview showing the "wave_top" picture. Its frame is therefore
    // already in header coordinates, as the pixel loop below needs.
    std::shared_ptr<ui::ImageView> wave;
    for (const auto& view : header->subviews())
        if (auto picture = std::dynamic_pointer_cast<ui::ImageView>(view); picture && picture->image()
            && picture->image()->name() == "wave_top")
            wave = picture;
    ASSERT_TRUE(wave);
    const auto& image = *wave->image();
    // scale converts points to picture pixels. For example, a 640-pixel-wide picture in a
    // 320-point view gives 2.
    const double scale = image.pixelWidth() / wave->bounds().width();

    for (const auto& button : home->categoryButtons()) {
        const auto title = button->currentTitle();
        const ui::Rect text = strollTextRect(*button->titleLabel(), *header);
        // A zero-width text would avoid every overlap trivially, so it fails here first.
        ASSERT_GT(text.width(), 0) << title;
        // Each title is checked against every button's picture, its own included.
        for (size_t i = 0; i < pictures.size(); ++i)
            EXPECT_FALSE(text.intersects(pictures[i])) << title << " lies under the picture of button " << i;
        // The wave's picture is clear wherever a title's text lies over it.
        const ui::Rect over = text.intersection(wave->frame());
        int opaque = 0;
        // Each point is moved into the wave's pixels by subtracting the frame origin and
        // multiplying by scale. Starts are truncated down, so edge pixels count. A pixel counts as
        // painted when its top byte, the alpha, is non-zero. Rows are stored one after another,
        // pixelWidth apart.
        for (int y = static_cast<int>((over.y() - wave->frame().y()) * scale); y < (over.maxY() - wave->frame().y()) * scale; ++y)
            for (int x = static_cast<int>((over.x() - wave->frame().x()) * scale); x < (over.maxX() - wave->frame().x()) * scale; ++x)
                opaque += (image.pixels()[static_cast<size_t>(y * image.pixelWidth() + x)] >> 24) != 0;
        EXPECT_EQ(opaque, 0) << title << " is painted over by the wave";
    }
}

TEST_F(StrollMarketTest, ItShowsTheNewestBookPageOfTheSchool)
{
    signIn();
    openHome();
    // The loading text shows before any reply arrives.
    EXPECT_EQ(home->progressHUD()->labelText(), "加载中...");
    // answered waits for the first request to this path and returns it.
    const auto request = answered(kByClazzPath, 1, *home->progressHUD());
    ASSERT_TRUE(request);
    // timestamp and sign change from run to run, so they are taken from the request itself. Every
    // other field must match exactly, with minId kLargest asking for the newest page.
    EXPECT_EQ(request->fields, (refserver::Fields { { "school_id", "1" }, { "clazz", "book" }, { "minId", kLargest },
                                                    { "timestamp", request->field("timestamp") },
                                                    { "sign", request->field("sign") } }));
    // The sign must cover school_id and clazz.
    EXPECT_TRUE(signedOver(*request, { "school_id", "clazz" }));
    ASSERT_EQ(home->dataArray().size(), 10u);
    EXPECT_EQ(home->tableView()->numberOfRowsInSection(0), 10);
    // The absence of a RefreshFooter among the table's subviews shows this page offers no loading
    // of more items.
    for (const auto& subview : home->tableView()->subviews())
        EXPECT_FALSE(std::dynamic_pointer_cast<ui::RefreshFooter>(subview)) << "no load-more";

    ASSERT_TRUE(tap("摄影构图指南"));
    advance(ui::ViewController::kTransitionDuration);
    auto detail = std::dynamic_pointer_cast<MarketDetailController>(topController());
    ASSERT_TRUE(detail);
    // The row titled "摄影构图指南" must open the detail screen of item 25.
    EXPECT_EQ(detail->info().id, 25);
}

TEST_F(StrollMarketTest, AMissingReplyEmptiesTheListAndAFailureShowsTheNetworkAlert)
{
    // An empty reply gives the timeout alert and status 500 gives the network-failure alert. A
    // JSON object in place of the list shows no alert but still leaves the list empty.
    const struct {
        const char* what;
        ScriptedAnswer answer;
        const char* alert;
    } cases[] = {
        { "no reply", ScriptedAnswer::empty(), testsupport::kServerTimeoutAlert },
        { "transport failure", ScriptedAnswer::withStatus(500), testsupport::kNetworkFailureAlert },
        { "an object", ScriptedAnswer::json({ { "error", 1 } }), "" },
    };
    for (const auto& c : cases) {
        // Clearing the recorded requests lets each case wait for request 1 again.
        server().clearRequests();
        server().script(kByClazzPath, c.answer);
        openHome();
        ASSERT_TRUE(answered(kByClazzPath, 1, *home->progressHUD())) << c.what;
        EXPECT_FALSE(home->progressHUD()->isShowing()) << c.what;
        EXPECT_TRUE(home->dataArray().empty()) << c.what;
        EXPECT_EQ(visibleAlert(), c.alert) << c.what;
        // Removing the alert keeps it from showing up in the next case's visibleAlert.
        ui::AlertView::removeAll();
    }
}

TEST_F(StrollMarketTest, TheBarAndTheCategoriesOpenTheirScreens)
{
    signIn();
    openHome();
    answered(kByClazzPath, 1, *home->progressHUD());
    const auto& items = home->navigationItem().rightBarButtonItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->image()->name(), "add") << "the rightmost first";
    EXPECT_EQ(items[1]->image()->name(), "query");

    // tapPicture finds the bar button by its image name.
    ASSERT_TRUE(tapPicture("add"));
    advance(ui::ViewController::kTransitionDuration);
    auto form = std::dynamic_pointer_cast<MarketPublishController>(topController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), "跳蚤市场-发布");
    // The screen is popped without animation so the next tap lands on the home at once.
    navigation()->popToRootViewController(false);

    ASSERT_TRUE(tapPicture("query"));
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_TRUE(std::dynamic_pointer_cast<MarketSearchController>(topController()));
    navigation()->popToRootViewController(false);

    ASSERT_TRUE(tap("体育用品"));
    advance(ui::ViewController::kTransitionDuration);
    auto list = std::dynamic_pointer_cast<MarketListController>(topController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "体育用品");
    EXPECT_EQ(list->type, "sport");
    // The list sends its first request only after kFirstRequestDelay. It is request 2 to this path
    // because the home's load was request 1.
    advance(MarketListController::kFirstRequestDelay);
    ASSERT_TRUE(answered(kByClazzPath, 2, *list->progressHUD()));
    EXPECT_EQ(rowNames(list->dataArray()), (std::vector<std::string> { "羽毛球拍一对" }));
}

TEST_F(StrollMarketTest, AnItemPublishedFromTheHomeShowsOnItsNewestListOnTheWayBack)
{
    signIn();
    openHome();
    ASSERT_TRUE(answered(kByClazzPath, 1, *home->progressHUD()));
    ASSERT_EQ(home->dataArray().front()->name, "摄影构图指南");

    ASSERT_TRUE(tapPicture("add"));
    advance(ui::ViewController::kTransitionDuration);
    auto form = std::dynamic_pointer_cast<MarketPublishController>(topController());
    ASSERT_TRUE(form);
    // A form left without publishing asks the home for nothing.
    navigation()->popViewController(false);
    advance(ui::ViewController::kTransitionDuration);
    // Still one request: closing the form without publishing must not reload the home.
    EXPECT_EQ(server().requestsTo(kByClazzPath).size(), 1u);

    ASSERT_TRUE(tapPicture("add"));
    advance(ui::ViewController::kTransitionDuration);
    form = std::dynamic_pointer_cast<MarketPublishController>(topController());
    ASSERT_TRUE(form);
    ASSERT_TRUE(tapView(*form->productName));
    type("二手线性代数");
    form->endEditing();
    // Row 0 is chosen in each picker. The last check expects the item on the home's "book" list,
    // so this choice must place it in that class.
    for (KXTextField* field : { form->category.get(), form->oldNew.get() }) {
        ASSERT_TRUE(tapView(*field));
        form->picker()->selectRow(0, 0, false);
        ASSERT_TRUE(tap("确定"));
    }
    ASSERT_TRUE(tapView(*form->price));
    type("15");
    form->endEditing();
    ASSERT_TRUE(tap("发布"));
    // The alert reads as title|message|button.
    ASSERT_TRUE(until([&] { return visibleAlert() == "提示|添加成功|确定"; }));
    tapAlert("确定");
    advance(ui::ViewController::kTransitionDuration);
    ASSERT_EQ(topController(), home);
    // Request 2 is the home reloading after the publish. Its newest row must be the item just
    // added.
    ASSERT_TRUE(answered(kByClazzPath, 2, *home->progressHUD()));
    ASSERT_FALSE(home->dataArray().empty());
    EXPECT_EQ(home->dataArray().front()->name, "二手线性代数") << "the newest book is the one just published";
}

} // namespace
