// The post record read from reply elements, and the post cell: its layout
// for each number of pictures, reuse between posts, and what it reports.

#include "Class/Club/Posts/ClubPost.h"
#include "Class/Club/ReplyPanels/ImageModel.h"
#include "Class/Club/Posts/clubTableViewCell.h"

#include "Tests/Support/ScreenTest.h"

#include <gtest/gtest.h>

namespace {

using foundation::Json;

// Parses the JSON text and hands it to ClubPost::fromReplyElement, so each test reads the post the
// way a reply element would give it.
ClubPostPtr post(const std::string& json)
{
    return ClubPost::fromReplyElement(Json::parse(json));
}

// A post with fixed numbers (id 7, praise 2, one reply) plus count picture addresses p0.png,
// p1.png and on. They are appended straight to picArr and not read from pic1.
ClubPostPtr postWithPictures(int count)
{
    auto p = post(R"({"id":7,"title":"标题","content":"内容","user_name":"李明","praise":2,"reply_count":1,
                      "create_time":"2015-07-06 10:00:00"})");
    for (int i = 0; i < count; ++i)
        p->picArr.push_back("http://127.0.0.1:1/p" + std::to_string(i) + ".png");
    return p;
}

// Each case gives a reply element and the reply count, id, stick and pictures expected from it.
// "decimal text" expects the text "12" to read as the number 12. "entries that are no text"
// expects only "a" and "c" to be kept from the mixed pic1 list, in their order.
TEST(ClubPostTest, ReadsNumbersFromTextAndPicturesOnlyFromAList)
{
    const struct {
        const char* name;
        const char* json;
        int replies;
        long long id;
        int stick;
        std::vector<std::string> pictures;
    } cases[] = {
        { "numbers", R"({"id":12,"stick":2,"reply_count":7,"pic1":["a","b"]})", 7, 12, 2, { "a", "b" } },
        { "decimal text", R"({"id":"12","stick":"0","reply_count":"7"})", 7, 12, 0, {} },
        { "no pic1", R"({"reply_count":null})", 0, 0, 0, {} },
        { "pic1 an object", R"({"pic1":{"0":"a"}})", 0, 0, 0, {} },
        { "pic1 null", R"({"pic1":null})", 0, 0, 0, {} },
        { "entries that are no text", R"({"pic1":["a",3,null,["b"],"c"]})", 0, 0, 0, { "a", "c" } },
    };
    for (const auto& c : cases) {
        const auto p = post(c.json);
        EXPECT_EQ(p->rePlay_count, c.replies) << c.name;
        EXPECT_EQ(p->clubId, c.id) << c.name;
        EXPECT_EQ(p->stick, c.stick) << c.name;
        EXPECT_EQ(p->picArr, c.pictures) << c.name;
    }
    // The text fields, with praise given as the text "5". There is no stick key, so the post is
    // expected not to be pinned.
    const auto full = post(R"({"title":"标题","content":"正文","create_time":"2015-07-06 10:00:00","user_head":"h",
                              "user_name":"李明","praise":"5"})");
    EXPECT_EQ(full->name, "标题");
    EXPECT_EQ(full->content, "正文");
    EXPECT_EQ(full->user_head, "h");
    EXPECT_EQ(full->user_name, "李明");
    EXPECT_EQ(full->praise, 5);
    EXPECT_FALSE(full->isPinned());
    // ImageModel reads its address from the key spelled "imege_url". A list in place of an object
    // gives an empty address.
    EXPECT_EQ(ImageModel::initWithCommentDictionary(Json::parse(R"({"imege_url":"u"})")).image_url, "u");
    EXPECT_EQ(ImageModel::initWithCommentDictionary(Json::parse(R"([1])")).image_url, "");
}

// The fixture is the cell's delegate. Each callback appends one line to heard, so a test can
// compare the exact order of the reports.
class ClubPostCellTest : public testsupport::ScreenTest,
                         public ui::Lifetime,
                         public clubTableViewCellDelegate {
protected:
    // Shows an empty page in the shell and adds the cell, built from its layout, to that page so
    // taps can reach it. advance(0) runs the pending work once before any test starts.
    void SetUp() override
    {
        ScreenTest::SetUp();
        auto page = std::make_shared<ui::ViewController>();
        showShell(page);
        cell = clubTableViewCell::buildFromLayout();
        page->view()->addSubview(cell);
        loop().advance(0);
    }

    // Declines only the callback stored in declined. While declined is empty, every callback is
    // answered.
    bool answers(Callback callback) const override { return callback != declined; }
    void clubTableViewCellButtonClicked(ui::Button& sender) override { heard.push_back("comment " + std::to_string(sender.tag())); }
    void click(ui::ImageView& touch, const ui::IndexPath& indexPath) override
    {
        heard.push_back("picture row " + std::to_string(indexPath.row));
        tapped = &touch;
    }
    void clubTableViewCellButtonClickedWithZan(ui::Button& sender) override { heard.push_back("like " + std::to_string(sender.tag())); }

    // The layout a cell must have with no pictures: a base view 170 high, every picture view and
    // the count label hidden, and the like and comment row at y 144, with its labels at 149.
    void expectNoPictureLayout(const char* name)
    {
        EXPECT_EQ(cell->baseView->frame(), (ui::Rect { 5, 5, 310, 170 })) << name;
        for (const auto& picture : cell->pictureViews())
            EXPECT_TRUE(picture->isHidden()) << name;
        EXPECT_TRUE(cell->countLabel->isHidden()) << name;
        EXPECT_EQ(cell->zanButton->frame(), (ui::Rect { 119, 144, 30, 30 })) << name;
        EXPECT_EQ(cell->NumLabel->frame(), (ui::Rect { 165, 149, 35, 21 })) << name;
        EXPECT_EQ(cell->pinglunButton->frame(), (ui::Rect { 218, 144, 30, 30 })) << name;
        EXPECT_EQ(cell->commentLabel->frame(), (ui::Rect { 264, 149, 35, 21 })) << name;
    }

    std::shared_ptr<clubTableViewCell> cell;
    std::vector<std::string> heard;
    // The image view of the last picture report, compared by address with the cell's own views.
    ui::ImageView* tapped { nullptr };
    std::optional<Callback> declined;
};

// One cell is filled three times in turn, so each check also shows that nothing left by the
// previous post survives.
TEST_F(ClubPostCellTest, AReusedCellTakesTheLayoutOfItsNewPost)
{
    // The button row as laid out before any fill; with five pictures the row must end up in these
    // same frames.
    const auto layoutRow = std::array { cell->zanButton->frame(), cell->NumLabel->frame(), cell->pinglunButton->frame(),
                                        cell->commentLabel->frame() };
    cell->fillWithPost(*postWithPictures(3), ui::IndexPath::forRow(0, 2), this);
    // Three pictures make the base view 265 high and show the third picture view, but not the
    // count label.
    EXPECT_EQ(cell->baseView->frame().height(), 265);
    EXPECT_FALSE(cell->imageV3->isHidden());
    EXPECT_TRUE(cell->countLabel->isHidden());

    // Going from three pictures to none must give the same layout as a fresh no-picture cell.
    // NumLabel shows praise 2 and commentLabel the reply count 1.
    cell->fillWithPost(*postWithPictures(0), ui::IndexPath::forRow(1, 2), this);
    expectNoPictureLayout("three pictures, then none");
    EXPECT_EQ(cell->NumLabel->text(), "2");
    EXPECT_EQ(cell->commentLabel->text(), "1");
    EXPECT_EQ(cell->nameLabel->text(), "李明");
    EXPECT_EQ(cell->titleLabel->text(), "标题");
    EXPECT_EQ(cell->contentLabel->text(), "内容");

    // With five pictures the base view stays 265 high, as with three, and every picture view
    // shows. The count label adds "共5张".
    cell->fillWithPost(*postWithPictures(5), ui::IndexPath::forRow(2, 2), this);
    EXPECT_EQ(cell->baseView->frame(), (ui::Rect { 5, 5, 310, 265 }));
    for (const auto& picture : cell->pictureViews())
        EXPECT_FALSE(picture->isHidden());
    EXPECT_FALSE(cell->countLabel->isHidden());
    EXPECT_EQ(cell->countLabel->text(), "共5张");
    EXPECT_EQ((std::array { cell->zanButton->frame(), cell->NumLabel->frame(), cell->pinglunButton->frame(),
                            cell->commentLabel->frame() }),
              layoutRow);
    EXPECT_EQ(cell->zanButton->tag(), 2);
    EXPECT_EQ(cell->pinglunButton->tag(), 2);
    // heightForPost is the base view's height plus 10: 265 + 10 = 275 and 170 + 10 = 180, which
    // matches the 5-point inset of the base view's frame.
    EXPECT_EQ(clubTableViewCell::heightForPost(*postWithPictures(5)), 275);
    EXPECT_EQ(clubTableViewCell::heightForPost(*postWithPictures(0)), 180);
}

// Row 4 of forRow(4, 2) reaches every report. The buttons' tags carry the row, and the picture
// report carries indexPath.row.
TEST_F(ClubPostCellTest, TheCellReportsItsTapsOnlyToADelegateThatAnswersThem)
{
    cell->fillWithPost(*postWithPictures(3), ui::IndexPath::forRow(4, 2), this);
    ASSERT_TRUE(tapView(*cell->imageV2));
    EXPECT_EQ(tapped, cell->imageV2.get());
    ASSERT_TRUE(tapView(*cell->zanButton));
    ASSERT_TRUE(tapView(*cell->pinglunButton));
    EXPECT_EQ(heard, (std::vector<std::string> { "picture row 4", "like 4", "comment 4" }));

    heard.clear();
    // Declining only clickTouch drops the picture report, while the like report still arrives.
    declined = Callback::clickTouch;
    tapView(*cell->imageV1);
    tapView(*cell->zanButton);
    EXPECT_EQ(heard, (std::vector<std::string> { "like 4" })) << "a declined callback is not sent";

    heard.clear();
    // Refilling with a null delegate leaves the cell with no one to tell, so no tap reports
    // anything.
    cell->fillWithPost(*postWithPictures(3), ui::IndexPath::forRow(4, 2), nullptr);
    tapView(*cell->imageV1);
    tapView(*cell->zanButton);
    tapView(*cell->pinglunButton);
    EXPECT_TRUE(heard.empty()) << "no delegate, no report";
}

// On a fresh table, setCellWithTableView gives a cell with reuse identifier "cell" and with the
// images, font and title colour of its layout.
TEST_F(ClubPostCellTest, ATableHandsOutTheCellItCanReuse)
{
    auto table = ui::make<ui::TableView>(ui::Rect { 0, 0, 320, 400 });
    auto first = clubTableViewCell::setCellWithTableView(*table);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->reuseIdentifier(), "cell");
    EXPECT_EQ(first->zanButton->currentImage()->name(), "zantieiz");
    EXPECT_EQ(first->pinglunButton->currentImage()->name(), "replay");
    EXPECT_EQ(first->contentLabel->font(), ui::Font::systemFont(14));
    EXPECT_EQ(first->titleLabel->textColor(), ui::Color::rgb255(63, 63, 63));
}

} // namespace
