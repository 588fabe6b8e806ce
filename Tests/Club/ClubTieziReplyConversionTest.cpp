// The post detail converts each reply's markup once, when the reply is read:
// reloads of the list (its own, and the one after a like) draw the styled
// text the reply keeps, never the markup converted again.

#include "Tests/Club/PostDetailTest.h"

#include "Platform/UI/Text/HtmlText.h"
#include "Platform/UI/Text/Label.h"

namespace {

class ClubTieziReplyConversionTest : public clubtest::PostDetailTest {
protected:
    std::shared_ptr<ClubTieziViewController> openPost(long long id)
    {
        signIn();
        return openPostDetail(id);
    }

    // The text of the reply label in each reply row.
    static std::vector<std::string> shownMessages(ClubTieziViewController& detail)
    {
        std::vector<std::string> shown;
        for (int row = 0; row < detail.tableView()->numberOfRowsInSection(1); ++row) {
            auto cell = detail.tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 1));
            if (!cell)
                continue;
            for (const auto& child : cell->contentView()->subviews())
                if (auto* label = dynamic_cast<ui::Label*>(child.get()); label && label->attributedText())
                    shown.push_back(label->displayText());
        }
        return shown;
    }
};

TEST_F(ClubTieziReplyConversionTest, ReloadsDrawTheStyledTextEachReplyKept)
{
    auto detail = openPost(3);
    ASSERT_EQ(detail->dataArray.size(), 2u);
    for (const auto& reply : detail->dataArray)
        EXPECT_EQ(reply->styledMessage, ui::htmlToAttributedString(reply->message, ui::Font::systemFont(ReplayClub::kMessageFontSize)))
            << "converted when read";

    // Markers in place of the converted text: a reload that converted the
    // markup again would show the demo messages instead.
    for (size_t i = 0; i < detail->dataArray.size(); ++i) {
        ui::AttributedString marker;
        marker.append("kept " + std::to_string(i));
        detail->dataArray[i]->styledMessage = marker;
    }
    detail->tableView()->reloadData();
    EXPECT_EQ(shownMessages(*detail), (std::vector<std::string> { "kept 0", "kept 1" }));

    ASSERT_TRUE(tapView(*detail->likeButton()));
    settle();
    EXPECT_EQ(shownMessages(*detail), (std::vector<std::string> { "kept 0", "kept 1" })) << "after the like's reload";
}

} // namespace

namespace {

TEST(ReplayClubMeasure, TheShownTextIsMeasuredOnceUntilItChanges)
{
    auto reply = ReplayClub::fromReplyElement(nlohmann::json::parse(R"({"message":"<b>好</b>听"})"));
    std::vector<std::string> measured;
    const auto measure = [&](const std::string& text) {
        measured.push_back(text);
        return 20.0 * static_cast<double>(measured.size());
    };
    EXPECT_EQ(reply->messageHeight(measure), 20);
    EXPECT_EQ(reply->messageHeight(measure), 20);
    ui::AttributedString changed;
    changed.append("好听极了");
    reply->styledMessage = changed;
    EXPECT_EQ(reply->messageHeight(measure), 40);
    EXPECT_EQ(measured, (std::vector<std::string> { "好听", "好听极了" }));
}

} // namespace
