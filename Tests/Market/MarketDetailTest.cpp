// The item detail: what it shows of the item at each appearance and the call
// button, which dials only on a phone and only a number of digits and "+".

#include "Tests/Market/MarketTest.h"

#include "Class/Core/Helpers/DeviceModel.h"
#include "Class/Market/MarketDetailController.h"

#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Views/Application.h"
#include "Platform/UI/Lists/TableViewCell.h"

#include "RefServer/PictureStore.h"

namespace {

using namespace markettest;

class MarketDetailTest : public MarketTest {
protected:
    // Reads info with MarketItem::fromReplyElement, as the hostile-reply test does, pushes the
    // detail and returns it so its outlets can be checked.
    std::shared_ptr<MarketDetailController> openItem(const foundation::Json& info)
    {
        auto detail = std::make_shared<MarketDetailController>();
        detail->setInfo(MarketItem::fromReplyElement(info));
        return open(detail);
    }
};

// Known families map to their name; anything else, x86_64 and the empty string included, comes
// back unchanged.
TEST(DeviceModel, TheModelNameOfAMachineIdentifier)
{
    const struct {
        const char* machine;
        const char* model;
    } cases[] = {
        { "iPhone6,2", "iPhone" }, { "iPhone7,1", "iPhone" }, { "iPad4,1", "iPad" },
        { "iPod5,1", "iPod touch" }, { "x86_64", "x86_64" }, { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceModel::model(c.machine), c.model) << c.machine;
}

TEST_F(MarketDetailTest, TheCallButtonDialsTheSellerOnlyFromAPhoneAndOnlyADialableNumber)
{
    const struct {
        const char* machine;
        foundation::Json mobile;
        std::vector<std::string> opened;
        const char* alert;
    } cases[] = {
        { "iPhone7,2", "13800138000", { "telprompt://13800138000" }, "" },
        { "iPhone6,2", "+8613800138000", { "telprompt://+8613800138000" }, "" },
        { "iPad4,1", "13800138000", {}, "提示|对不起，您的设备不支持电话功能|确定" },
        { "iPod5,1", "13800138000", {}, "提示|对不起，您的设备不支持电话功能|确定" },
        { "iPhone7,2", nullptr, {}, "" },
        { "iPhone7,2", "", {}, "" },
        { "iPhone7,2", "138 0013", {}, "" },
        { "iPhone7,2", "138;rm", {}, "" },
    };
    for (const auto& c : cases) {
        // The mobile is dumped as JSON so a null case reads as null in failure messages.
        const std::string which = std::string(c.machine) + " " + c.mobile.dump();
        // Clears the opened addresses, so each case compares only what its own tap opened.
        ui::Application::shared().reset();
        foundation::Settings::set("MACHINE", c.machine);
        auto info = item(7, "台灯");
        info["student_mobile"] = c.mobile;
        openItem(info);
        ASSERT_TRUE(tap("联系卖家")) << which;
        EXPECT_EQ(ui::Application::shared().openedURLs(), c.opened) << which;
        EXPECT_EQ(visibleAlert(), c.alert) << which;
        ui::AlertView::removeAll();
        // Back to the root so the next case pushes a fresh detail.
        navigation()->popToRootViewController(false);
    }
}

TEST_F(MarketDetailTest, TheCallButtonsPictureLeavesItsTitleClear)
{
    auto detail = openItem(item(7, "台灯"));
    auto& button = *detail->concatButton;
    button.layoutIfNeeded();
    const auto& title = *button.titleLabel();
    ASSERT_EQ(title.text(), "联系卖家");
    // The title is drawn from its label's left edge (the button's content is left-aligned).
    const ui::Size text = title.sizeThatFits(title.bounds().size);
    const ui::Rect drawn { title.frame().x(), title.frame().midY() - text.height / 2, text.width, text.height };
    ASSERT_TRUE(button.imageView()->image());
    EXPECT_FALSE(drawn.intersects(button.imageView()->frame()))
        << "the title ends at " << drawn.maxX() << ", the picture starts at " << button.imageView()->frame().x();
    // The intersection equals the picture's frame only when the whole picture lies within the
    // button.
    EXPECT_TRUE(ui::Rect(button.bounds()).intersection(button.imageView()->frame()) == button.imageView()->frame())
        << "the picture lies inside the button";
    ASSERT_TRUE(tap("联系卖家"));
}

TEST_F(MarketDetailTest, ItShowsTheItemsTextsAsReceived)
{
    auto info = item(8, "吉他入门教材");
    info["create_time"] = "2015-07-11 15:29:59";
    info["price"] = "35";
    // Condition code "3" shows as "8新" in the first row's detail text; below, keyForValue maps "7"
    // to "损坏" and a code it lacks, "0", to "".
    info["old"] = "3";
    info["bz"] = "九成新，校内自提。";
    auto detail = openItem(info);
    EXPECT_EQ(detail->title(), "跳蚤市场详情");
    EXPECT_EQ(detail->dataTime->text(), "2015-07-11 15:29:59") << "the server's text, not a relative date";
    EXPECT_EQ(detail->price->text(), "¥35");
    auto& table = *detail->infoView;
    ASSERT_EQ(table.numberOfRowsInSection(0), 2);
    EXPECT_FALSE(table.allowsSelection());
    const auto first = table.cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
    const auto second = table.cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->style(), ui::TableViewCellStyle::Value1);
    EXPECT_EQ(first->textLabel()->text(), "吉他入门教材");
    EXPECT_EQ(first->detailTextLabel()->text(), "8新");
    EXPECT_EQ(second->textLabel()->text(), "九成新，校内自提。");
    EXPECT_EQ(table.rectForRowAtIndexPath(ui::IndexPath::forRow(1, 0)).height(), 55);
    EXPECT_EQ(detail->keyForValue("7"), "损坏");
    EXPECT_EQ(detail->keyForValue("0"), "");
}

TEST_F(MarketDetailTest, ThePictureLoadsAgainEachTimeTheScreenComesBack)
{
    const auto png = media::Image::filled({ 8, 6 }, 0xff336699)->pngData();
    auto info = item(9);
    // The stored picture's whole address, API root then uploads folder then stored name, the form
    // the publish screen sends.
    info["pic"] = server().apiRoot() + refserver::kUploadsFolder + server().pictures().store(*png, kNow).value();
    auto detail = openItem(info);
    ASSERT_TRUE(until([&] { return detail->topImageView->image() != nullptr; }));

    navigation()->pushViewController(std::make_shared<ui::ViewController>(), false);
    // Cleared while covered, so an image seen after the pop can only come from a new load.
    detail->topImageView->setImage(nullptr);
    navigation()->popViewController(false);
    // A zero advance lets the work the pop queued run before the wait.
    advance(0);
    EXPECT_TRUE(until([&] { return detail->topImageView->image() != nullptr; }));
    // 8 pixels wide: the stored 8 by 6 picture, not some other image.
    EXPECT_EQ(detail->topImageView->image()->pixelWidth(), 8);

    // A null picture leaves it empty: no placeholder.
    auto without = openItem(item(10));
    testsupport::settle();
    EXPECT_EQ(without->topImageView->image(), nullptr);
}

} // namespace
