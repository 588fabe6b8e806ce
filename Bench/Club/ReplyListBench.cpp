// The post detail's reply list: 200 replies, each a styled message of 500
// characters (bold, italic, underline, colour, line breaks). A reload asks
// every row's height and builds the cells that show (goal: under 30 ms a
// reload). The messages are converted once, when the replies are read; the
// conversion is measured on its own so that a reload that converted again
// would show up as the sum of the two.

#include "Class/Club/Posts/ClubTieziViewController.h"
#include "Class/Club/Posts/ReplayClub.h"
#include "Class/Core/Shell/AppSettings.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/UI/Text/HtmlText.h"
#include "Platform/UI/Lists/TableView.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

[[maybe_unused]] const bool g_appSettings = (AppSettings::start(), true);

constexpr int kReplies = 200;
constexpr size_t kShownCharacters = 500;

// A message whose shown text is kShownCharacters characters: Chinese and
// Latin words in the kept styles, split into paragraphs.
std::string styledMessage(int index)
{
    static const std::vector<std::string> pieces {
        "<b>周三晚上</b>", "在", "<i>学生活动中心</i>", "练琴，", "<u>欢迎</u>", "<font color=\"#d0021b\">新同学</font>",
        "一起来", "<span style=\"color: blue\">guitar</span> ", "<s>不收费</s>", "&amp;", "<em>带上</em>", "乐谱", "<br>",
        "<strong>Chord</strong> ", "<p>第二段</p>", "<div>时间 7:30</div>",
    };
    std::string html;
    std::string shown;
    size_t characters = 0;
    const auto countOf = [](const std::string& utf8) {
        size_t n = 0;
        for (unsigned char c : utf8)
            n += (c & 0xc0) != 0x80;
        return n;
    };
    for (size_t i = static_cast<size_t>(index); characters < kShownCharacters; ++i) {
        const auto& piece = pieces[i % pieces.size()];
        const auto text = ui::htmlToAttributedString(piece, ui::Font::systemFont(15)).string();
        const size_t length = countOf(text);
        if (length == 0 || characters + length > kShownCharacters) {
            // Fill up to the exact length with plain characters.
            while (characters < kShownCharacters) {
                html += "好";
                ++characters;
            }
            break;
        }
        html += piece;
        characters += length;
    }
    return html;
}

foundation::Json replyElement(int index)
{
    return foundation::Json {
        { "post_bar_id", "3" },
        { "create_time", "2015-07-05 20:15:00" },
        { "message", styledMessage(index) },
        { "student_name", "李明" },
        { "student_head", "" },
        { "record", "" },
        { "pic1", foundation::Json::array() },
    };
}

std::vector<foundation::Json> replyElements()
{
    std::vector<foundation::Json> elements;
    for (int i = 0; i < kReplies; ++i)
        elements.push_back(replyElement(i));
    return elements;
}

struct BenchData {
    std::filesystem::path dir;
    BenchData()
        : dir(std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(std::random_device {}())))
    {
        std::filesystem::create_directories(dir);
        foundation::Paths::setDataDir(dir);
        // The screen asks for its replies as it loads; nobody answers here.
        foundation::Settings::set("API_BASE_URL", "http://127.0.0.1:9");
    }
    ~BenchData()
    {
        std::error_code error;
        std::filesystem::remove_all(dir, error);
    }
};

std::shared_ptr<ClubTieziViewController> postWithReplies()
{
    auto detail = std::make_shared<ClubTieziViewController>();
    detail->id1 = 3;
    detail->state = 1;
    detail->name = "李明";
    detail->time = "2015-07-05 20:15:00";
    detail->tieizititle = "新人吉他教学";
    detail->content = "从零开始学吉他，欢迎新同学。";
    detail->view();
    for (const auto& element : replyElements())
        detail->dataArray.push_back(ReplayClub::fromReplyElement(element));
    return detail;
}

void reloadEachIteration(benchmark::State& state, ui::TableView& table)
{
    for (auto _ : state) {
        table.reloadData();
        benchmark::DoNotOptimize(table.visibleCells().size());
    }
    state.counters["cells"] = static_cast<double>(table.visibleCells().size());
    state.counters["rows"] = static_cast<double>(table.numberOfRowsInSection(1));
}

// The screen as the student sees it: all heights, the cells of one screen.
void ReloadTwoHundredStyledReplies(benchmark::State& state)
{
    BenchData data;
    auto detail = postWithReplies();
    reloadEachIteration(state, *detail->tableView());
}

// The same list on a table tall enough to show every row, so each reload
// also builds and measures all 200 reply cells.
void ReloadTwoHundredStyledRepliesEveryCell(benchmark::State& state)
{
    BenchData data;
    auto detail = postWithReplies();
    auto& table = *detail->tableView();
    table.reloadData();
    auto frame = table.frame();
    frame.size.height = table.contentSize().height;
    table.setFrame(frame);
    table.reloadData();
    reloadEachIteration(state, table);
}

// Reading the 200 replies, converting each message once.
void ReadTwoHundredStyledReplies(benchmark::State& state)
{
    const auto elements = replyElements();
    for (auto _ : state) {
        for (const auto& element : elements)
            benchmark::DoNotOptimize(ReplayClub::fromReplyElement(element));
    }
}

} // namespace

BENCHMARK(ReloadTwoHundredStyledReplies)->Unit(benchmark::kMillisecond);
BENCHMARK(ReloadTwoHundredStyledRepliesEveryCell)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadTwoHundredStyledReplies)->Unit(benchmark::kMillisecond);

// Fontconfig, Pango and GLib keep their font caches and type registry for the
// life of the process; the leak checker of sanitizer builds should not report them.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libpango\nleak:libglib\nleak:libgobject\nleak:libharfbuzz\nleak:libcairo\n";
}

BENCHMARK_MAIN();
