// The market search: its history of five words and the search by name.

#include "Tests/Market/MarketTest.h"

#include "Class/Market/MarketDetailController.h"
#include "Class/Market/MarketItem.h"
#include "Class/Market/MarketSearchController.h"
#include "Class/Market/MarketSearchHistory.h"

#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Lists/TableViewCell.h"

namespace {

using namespace markettest;
using refserver::ScriptedAnswer;

// Each test starts signed in as the demo student with a fresh search screen pushed over the
// shell's root page. Teardown drops the screen before the base teardown restores the time zone and
// releases that root.
class MarketSearchTest : public MarketTest {
protected:
    void SetUp() override
    {
        MarketTest::SetUp();
        signIn();
        screen = open(std::make_shared<MarketSearchController>());
    }
    void TearDown() override
    {
        screen.reset();
        MarketTest::TearDown();
    }

    void beginEditing() { tapView(*screen->searchBar->searchField()); }

    // Types the word into the bar and presses its search key; waits for the reply to be handled.
    std::optional<refserver::RecordedRequest> search(const std::string& word)
    {
        // Counting the earlier name searches lets answered wait for exactly the next one, so an
        // earlier reply is never taken for this search.
        const size_t before = server().requestsTo(kByNamePath).size();
        beginEditing();
        // Clearing the bar first keeps a word left from an earlier search from joining this one.
        // The empty word skips typing, so its request goes out with an empty name.
        screen->searchBar->setText("");
        if (!word.empty())
            type(word);
        pressReturn();
        // This is empty when no new request arrived in time. Otherwise it also waits until the
        // progress HUD has hidden, so the reply has been handled.
        return answered(kByNamePath, before + 1, *screen->progressHUD());
    }

    // While the history shows, the rows come from the screen's history rows, which end with the
    // clear row whenever words exist. Otherwise they are the result items' names, in order.
    std::vector<std::string> rows() const
    {
        std::vector<std::string> texts;
        if (screen->isHistory())
            return screen->historyRows();
        for (const auto& row : screen->results())
            texts.push_back(row->name);
        return texts;
    }

    static foundation::Json stored() { return defaults().objectForKey(MarketSearchHistory::kKey); }

    std::shared_ptr<MarketSearchController> screen;
};

// Each case resets the stored value, runs its searches and checks both the stored list and the
// shown rows. For example, after 1,2,3,4,5 the list is 5,4,3,2,1. Repeating 1 then moves it to the
// front as 1,5,4,3,2 and drops nothing. A stored string, or a list holding a number, is ignored.
// Six stored words keep only their first four behind the new word.
TEST_F(MarketSearchTest, TheHistoryKeepsTheFiveNewestWordsNewestFirstWithoutRepeats)
{
    using Words = std::vector<std::string>;
    const struct {
        const char* what;
        foundation::Json before; // the stored value; null: none
        Words searches;
        Words history;
    } cases[] = {
        { "a first word", nullptr, { "书" }, { "书" } },
        { "a repeat moves to the front", nullptr, { "a", "b", "c", "a" }, { "a", "c", "b" } },
        { "a sixth word drops the oldest", nullptr, { "1", "2", "3", "4", "5", "6" }, { "6", "5", "4", "3", "2" } },
        { "a repeat of the oldest of five", nullptr, { "1", "2", "3", "4", "5", "1" }, { "1", "5", "4", "3", "2" } },
        { "the empty word", nullptr, { "" }, { "" } },
        { "a stored text is no history", "书", { "x" }, { "x" } },
        { "a stored list with a number is no history", foundation::Json::array({ "a", 3 }), { "x" }, { "x" } },
        { "more than five stored", foundation::Json::array({ "1", "2", "3", "4", "5", "6" }), { "x" },
          { "x", "1", "2", "3", "4" } },
    };
    for (const auto& c : cases) {
        if (c.before.is_null())
            defaults().removeObjectForKey(MarketSearchHistory::kKey);
        else
            defaults().setObject(c.before, MarketSearchHistory::kKey);
        for (const auto& word : c.searches) {
            const auto request = search(word);
            ASSERT_TRUE(request) << c.what;
            EXPECT_EQ(request->field("name"), word) << c.what;
        }
        EXPECT_EQ(stored(), foundation::Json(c.history)) << c.what;
        // Editing again brings the history back, with the clear row appended after the words.
        beginEditing();
        auto shown = c.history;
        shown.push_back("清除历史记录");
        EXPECT_EQ(rows(), shown) << c.what;
        EXPECT_TRUE(screen->isHistory());
        // Leaving editing makes every case begin its searches from the same non-editing state.
        screen->dismissKeyboard();
    }
}

TEST_F(MarketSearchTest, AnEmptyHistoryShowsNoRowsAndTheClearRowEmptiesIt)
{
    // With no words stored, editing shows no rows at all, not even the clear row. Only the bar's
    // cancel button appears, and it goes away with the keyboard.
    beginEditing();
    EXPECT_TRUE(screen->isHistory());
    EXPECT_TRUE(rows().empty()) << "no clear row without words";
    EXPECT_TRUE(screen->searchBar->showsCancelButton());
    screen->dismissKeyboard();
    EXPECT_FALSE(screen->searchBar->showsCancelButton());

    ASSERT_TRUE(search("台灯"));
    ASSERT_TRUE(search("吉他"));
    beginEditing();
    ASSERT_EQ(rows(), (std::vector<std::string> { "吉他", "台灯", "清除历史记录" }));
    auto& table = *screen->searchTableView;
    EXPECT_EQ(table.separatorStyle(), ui::TableViewCellSeparatorStyle::SingleLine);
    // History rows are 35 high. Result rows are 90 high, as the search test checks.
    EXPECT_EQ(table.rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).height(), 35);
    const auto word = table.cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
    const auto clear = table.cellForRowAtIndexPath(ui::IndexPath::forRow(2, 0));
    ASSERT_TRUE(word && clear);
    EXPECT_EQ(word->textLabel()->textColor(), ui::Color::black());
    EXPECT_EQ(clear->textLabel()->textColor(), ui::Color::red());
    EXPECT_EQ(clear->textLabel()->textAlignment(), ui::TextAlignment::Center);

    // A half-typed word shows that the clear row also empties the bar. It stores an empty list
    // rather than removing the key.
    type("琴");
    ASSERT_TRUE(tap("清除历史记录"));
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(screen->searchBar->text(), "");
    EXPECT_EQ(stored(), foundation::Json::array());
    EXPECT_TRUE(screen->isHistory());
    screen->dismissKeyboard();
    beginEditing();
    EXPECT_TRUE(rows().empty());
}

TEST_F(MarketSearchTest, ASearchAsksForTheNewestPageOfTheSchoolSignedOverTheSchoolAlone)
{
    // The repeat and the percent sign each still send exactly school_id, name and minId, with
    // minId set to the largest 64-bit value. The sign covers school_id alone. The timestamp and
    // sign are taken from the request itself because they vary.
    for (const char* word : { "高等", "50%", "高等" }) {
        const auto request = search(word);
        ASSERT_TRUE(request) << word;
        EXPECT_EQ(request->fields, (refserver::Fields { { "school_id", "1" }, { "name", word }, { "minId", kLargest },
                                                        { "timestamp", request->field("timestamp") },
                                                        { "sign", request->field("sign") } }));
        EXPECT_TRUE(signedOver(*request, { "school_id" })) << word;
    }
    EXPECT_FALSE(screen->isHistory());
    EXPECT_EQ(rows(), (std::vector<std::string> { "高等数学（第七版）上册" }));
    EXPECT_EQ(screen->minId(), MarketItem::kNewestPage);
    EXPECT_EQ(screen->searchTableView->rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).height(), 90);

    ASSERT_TRUE(tap("高等数学（第七版）上册"));
    // Advancing by the transition duration lets the push finish before the top controller is read.
    advance(ui::ViewController::kTransitionDuration);
    auto detail = std::dynamic_pointer_cast<MarketDetailController>(topController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->info().id, 1);
}

TEST_F(MarketSearchTest, TappingAHistoryWordSearchesItAtOnce)
{
    ASSERT_TRUE(search("台灯"));
    ASSERT_TRUE(search("吉他"));
    beginEditing();
    ASSERT_TRUE(tap("台灯"));
    // The two earlier searches made two requests, so tapping the word must produce the third at
    // once.
    const auto request = answered(kByNamePath, 3, *screen->progressHUD());
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("name"), "台灯");
    EXPECT_EQ(screen->searchBar->text(), "台灯");
    EXPECT_EQ(screen->keywordString(), "台灯");
    EXPECT_FALSE(screen->searchBar->isFirstResponder());
    EXPECT_FALSE(screen->isHistory());
    EXPECT_EQ(rows(), (std::vector<std::string> { "台灯 护眼" }));
    // The tapped word moves ahead of 吉他, as a typed repeat would.
    EXPECT_EQ(stored(), foundation::Json::array({ "台灯", "吉他" }));
}

TEST_F(MarketSearchTest, OnlyAReplyListRecordsTheWord)
{
    // Only a JSON list, even an empty one, records the word, giving 吉他,台灯. No body, a 502 or a
    // JSON object leaves just 台灯. Only the 502 raises an alert.
    const struct {
        const char* what;
        ScriptedAnswer answer;
        bool recorded;
        const char* alert;
    } cases[] = {
        { "an empty list", ScriptedAnswer::json(foundation::Json::array()), true, "" },
        { "no reply", ScriptedAnswer::empty(), false, "" },
        { "a transport failure", ScriptedAnswer::withStatus(502), false, "|网络不给力|确定" },
        { "an object", ScriptedAnswer::json({ { "error", 1 } }), false, "" },
    };
    for (const auto& c : cases) {
        defaults().removeObjectForKey(MarketSearchHistory::kKey);
        ASSERT_TRUE(search("台灯")) << c.what;
        ASSERT_EQ(rows().size(), 1u) << c.what;
        // The answer is scripted after the first search, so 台灯 still gets the server's own one-row
        // reply. Each case's first search again expects that row, so the scripted answer serves
        // one request only.
        server().script(kByNamePath, c.answer);
        ASSERT_TRUE(search("吉他")) << c.what;
        EXPECT_FALSE(screen->progressHUD()->isShowing()) << c.what;
        EXPECT_TRUE(rows().empty()) << c.what << ": the rows were emptied when the search began";
        EXPECT_EQ(stored(), c.recorded ? foundation::Json::array({ "吉他", "台灯" }) : foundation::Json::array({ "台灯" }))
            << c.what;
        EXPECT_EQ(visibleAlert(), c.alert) << c.what;
        // Removing the alerts keeps one case's alert from being read by the next case.
        ui::AlertView::removeAll();
    }
}

} // namespace
