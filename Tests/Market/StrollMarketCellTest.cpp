// The market row: its picture (the placeholder for a null one, also in a
// reused cell), its texts, its divider and where the price and its mark go.

#include "Tests/Market/MarketTest.h"

#include "Class/Core/Helpers/HelpUtil.h"
#include "Class/Market/StrollMarketCell.h"

#include "RefServer/PictureStore.h"

namespace {

using namespace markettest;

// The fixture adds two helpers: one stores a picture on the reference server and returns an
// address a cell can load, and one reports what a cell's icon view is showing.
class StrollMarketCellTest : public MarketTest {
protected:
    // A picture on the server, and its address.
    std::string storedPicture()
    {
        // An 8×6 single-colour picture is encoded as PNG and stored at kNow. The stored name is
        // joined after the API root and the uploads folder to form the address.
        const auto png = media::Image::filled({ 8, 6 }, 0xff336699)->pngData();
        return server().apiRoot() + refserver::kUploadsFolder + server().pictures().store(*png, kNow).value();
    }

    static std::string shownPicture(const StrollMarketCell& cell)
    {
        const auto image = cell.iconImage->image();
        // Gives "none" when there is no image, "loaded" for an image without a name (as one
        // fetched from an address has, per the first test), and otherwise the asset's name, such
        // as "logo6" for the placeholder.
        return !image ? "none" : image->name().empty() ? "loaded" : image->name();
    }
};

TEST_F(StrollMarketCellTest, ANullPictureShowsThePlaceholderAlsoInAReusedCell)
{
    auto cell = StrollMarketCell::buildFromLayout();
    auto withPicture = item(1);
    withPicture["pic"] = storedPicture();
    cell->setDict(MarketItem::fromReplyElement(withPicture));
    // until polls until the fetched picture shows. On failure the message prints what was shown
    // instead.
    ASSERT_TRUE(until([&] { return shownPicture(*cell) == "loaded"; })) << shownPicture(*cell);

    cell->setDict(MarketItem::fromReplyElement(item(2))); // "pic": null
    // This is checked without waiting, so the placeholder must replace the loaded picture as soon
    // as the cell is given the new item.
    EXPECT_EQ(shownPicture(*cell), "logo6");

    // A reuse while the picture of the item before is still on its way.
    HelpUtil::clear();
    // This starts a load for the stored picture, and the cell is reused for item 3 right away,
    // before that load can finish.
    cell->setDict(MarketItem::fromReplyElement(withPicture));
    cell->setDict(MarketItem::fromReplyElement(item(3)));
    // settle lets the pending load complete. Still seeing the placeholder means a late result is
    // not applied to the newer item.
    testsupport::settle();
    EXPECT_EQ(shownPicture(*cell), "logo6") << "the earlier load does not land";

    auto missing = item(4);
    // A missing "pic" key must behave like a null one.
    missing.erase("pic");
    cell->setDict(MarketItem::fromReplyElement(missing));
    EXPECT_EQ(shownPicture(*cell), "logo6");
}

TEST_F(StrollMarketCellTest, TheTextsOfAnItem)
{
    // "old" arrives as a string or a number. An unknown code ("9"), null, or an array all give an
    // empty label rather than stale or garbled text.
    const struct {
        foundation::Json old;
        const char* shown;
    } conditions[] = {
        { "2", "9新" }, { 7, "损坏" }, { "9", "" }, { nullptr, "" }, { foundation::Json::array(), "" },
    };
    // A single cell serves every condition, so each setDict must overwrite the labels left by the
    // previous one, including clearing them.
    auto cell = StrollMarketCell::buildFromLayout();
    for (const auto& c : conditions) {
        auto shown = item(5, "台灯");
        shown["old"] = c.old;
        shown["price"] = "12.5";
        shown["create_time"] = "2015-07-11 13:00:00";
        cell->setDict(MarketItem::fromReplyElement(shown));
        EXPECT_EQ(cell->old->text(), c.shown) << c.old.dump();
        EXPECT_EQ(cell->titleLabel->text(), "台灯");
        EXPECT_EQ(cell->price->text(), "¥12.5");
        // "2小时前" depends on this create_time and the fixture's current time, kNow.
        EXPECT_EQ(cell->time->text(), "2小时前");
    }
    auto missing = item(6);
    missing.erase("old");
    missing.erase("name");
    missing["price"] = nullptr;
    cell->setDict(MarketItem::fromReplyElement(missing));
    EXPECT_EQ(cell->old->text(), "");
    EXPECT_EQ(cell->titleLabel->text(), "");
    // A null price still gets the "¥" prefix with nothing after it.
    EXPECT_EQ(cell->price->text(), "¥");
}

TEST_F(StrollMarketCellTest, TheDividerShowsOnEveryRowButTheFirst)
{
    auto table = ui::make<ui::TableView>(ui::Rect { 0, 0, 320, 400 });
    auto cell = StrollMarketCell::settingCellWithTableView(*table);
    EXPECT_EQ(cell->reuseIdentifier(), "marketCell");
    // Rows 0, 3, 0, 1 make the same cell hide, show, hide and show its divider, so reuse must
    // toggle it both ways.
    for (const int row : { 0, 3, 0, 1 }) {
        cell->setIndexPath(ui::IndexPath::forRow(row, 0));
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->divider()->isHidden(), row == 0) << row;
        // The divider spans the table's full 320 width and is 5 high at the top of the cell,
        // whatever the row.
        EXPECT_EQ(cell->divider()->frame(), (ui::Rect { 0, 0, 320, 5 })) << row;
        EXPECT_EQ(cell->divider()->backgroundColor(), ui::Color::rgb255(230, 225, 225));
    }
}

TEST_F(StrollMarketCellTest, ThePriceEndsTenPointsFromTheRightAndItsMarkStartsSixtyBeforeIt)
{
    for (const char* price : { "5", "1280", "99999.99" }) {
        // Each price gets a fresh cell, so the frames read before setDict are the layout's own.
        auto cell = StrollMarketCell::buildFromLayout();
        const auto laidOutPrice = cell->price->frame();
        const auto laidOutMark = cell->yikoujia->frame();
        auto shown = item(1);
        shown["price"] = price;
        cell->setDict(MarketItem::fromReplyElement(shown));
        cell->layoutIfNeeded();
        // The expected width is measured the same way the cell is expected to: "¥" plus the price,
        // 17-point system font, within 300×28.
        const double width
            = HelpUtil::getLabelSize("¥" + std::string(price), ui::Font::systemFont(17), { 300, 28 }).width;
        const auto frame = cell->price->frame();
        EXPECT_DOUBLE_EQ(frame.width(), width) << price;
        // The right edge stays at 310, so the x position moves with the width. For example, a
        // 40-point-wide label would start at 270.
        EXPECT_DOUBLE_EQ(frame.x() + frame.width(), 310) << price;
        EXPECT_EQ(frame.y(), laidOutPrice.y());
        EXPECT_EQ(frame.height(), laidOutPrice.height());
        const auto mark = cell->yikoujia->frame();
        // Only the mark's x follows the price, 60 points before it. Its y and size stay as laid
        // out.
        EXPECT_DOUBLE_EQ(mark.x(), frame.x() - 60) << price;
        EXPECT_EQ(mark.y(), laidOutMark.y());
        EXPECT_EQ(mark.size, laidOutMark.size);
        EXPECT_EQ(cell->yikoujia->text(), "一口价");
    }
}

} // namespace
