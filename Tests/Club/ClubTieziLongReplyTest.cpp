// A reply far longer than a screen can show: the post detail keeps it whole
// and shows its first characters with an ellipsis, in a row of the height of
// what it shows.

#include "Tests/Club/PostDetailTest.h"

#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Text/TextLayout.h"

namespace {

using refserver::ScriptedAnswer;

class ClubTieziLongReplyTest : public clubtest::PostDetailTest {};

// The piece repeated times with nothing in between, so the reply has no break points.
std::string unbrokenReply(const std::string& piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Returns the first count UTF-8 characters. Continuation bytes (10xxxxxx) are skipped, and the
// loop stops at the lead byte of character count+1. For "好好好" with count 2, it stops at byte 6 and
// gives "好好". A shorter text comes back whole.
std::string firstCharacters(const std::string& text, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        if ((static_cast<unsigned char>(text[end]) & 0xc0) == 0x80)
            continue;
        if (seen++ == count)
            break;
    }
    return text.substr(0, end);
}

TEST_F(ClubTieziLongReplyTest, AFiftyThousandCharacterReplyIsKeptWholeAndShownCut)
{
    struct Case {
        const char* what;
        std::string message; // as the server sends it
        std::string shown;   // its text once read
    };
    // The entity case checks that "&amp;" is read as "&" while the stored message keeps the
    // entity.
    const Case cases[] = {
        { "unbroken ideographs", unbrokenReply("好", 50000), unbrokenReply("好", 50000) },
        { "entities", unbrokenReply("&amp;", 40000), unbrokenReply("&", 40000) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case signs in and opens its own post detail against its own scripted reply.
        signIn();
        server().script(clubtest::paths::kRepliesPath,
                        ScriptedAnswer::json(foundation::Json::array({ { { "post_bar_id", "3" },
                                                                          { "create_time", "2015-07-05 20:15:00" },
                                                                          { "message", c.message },
                                                                          { "student_name", "李明" },
                                                                          { "student_head", "" },
                                                                          { "record", "" },
                                                                          { "pic1", foundation::Json::array() } } })));
        auto detail = openPostDetail(3);
        ASSERT_EQ(detail->dataArray.size(), 1u);
        EXPECT_EQ(detail->dataArray[0]->message, c.message) << "kept whole";

        // Section 1, row 0 is the one reply's row.
        auto cell = detail->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 1));
        ASSERT_TRUE(cell);
        const ui::Label* message = nullptr;
        // The message label is the subview with attributed text; if there are several, the last
        // one wins.
        for (const auto& child : cell->contentView()->subviews())
            if (auto* label = dynamic_cast<ui::Label*>(child.get()); label && label->attributedText())
                message = label;
        ASSERT_TRUE(message);
        EXPECT_EQ(message->displayText(), c.shown) << "the label holds the whole text";
        const double width = message->frame().width();
        // The text the label should show: its first kMaxShownCharacters characters plus an
        // ellipsis (U+2026) in the label's font, measured at the label's width with an unbounded
        // height.
        ui::AttributedString shown(message->attributedText()->baseFont);
        shown.append(firstCharacters(c.shown, ui::kMaxShownCharacters) + "\u2026");
        EXPECT_EQ(message->frame().height(), ui::measureAttributedText(shown, { width, 100000 }).height)
            << "its frame is the height of what it shows";

        // Painting the row lays the shown text out no more.
        const std::size_t before = ui::textLayoutCount();
        ui::DrawList list;
        message->draw(list);
        ASSERT_EQ(list.items().size(), 1u);
        ui::layoutForDrawing(std::get<ui::DrawText>(list.items()[0]));
        EXPECT_EQ(ui::textLayoutCount(), before);
    }
}

} // namespace
