// A reply far longer than a screen shows, in one cell as the post detail
// builds it: its text measured at the label's width, then the screen painted
// at scale 2 with the cell at its top. Goal: under 20 ms for 50,000
// characters. Each iteration shows a text not seen before (the text layouts
// are cached), so each pays for laying it out once. The cases: one unbroken
// run of ideographs, one Latin "word", 40,000 ampersands (what 40,000
// "&amp;" read as) and 50 KB of prose; two that are not one character over
// and over: Chinese with punctuation that keeps to its neighbour, and one
// word of letters of many widths; and emoji, which another font shows. The
// heap in use after the run shows what the cache of layouts keeps (about
// 100 bytes a laid-out character).

#include "Platform/Render/Painter.h"
#include "Platform/Render/Surface.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Lists/TableViewCell.h"
#include "Platform/UI/Text/TextLayout.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>

namespace {

std::string textOf(const std::string& piece, std::size_t bytes, std::size_t variant)
{
    std::string text = std::to_string(variant);
    while (text.size() < bytes)
        text += piece;
    return text;
}

void measureAndPaint(benchmark::State& state, const std::string& piece, std::size_t bytes)
{
    render::Surface surface(640, 1136);
    render::Painter painter(2);
    const ui::Font font = ui::Font::systemFont(15);
    // Texts never shown before, across the benchmark's runs too.
    static std::size_t variant = 0;
    double height = 0;
    const std::size_t layoutsBefore = ui::textLayoutCount();
    for (auto _ : state) {
        state.PauseTiming();
        ui::AttributedString message(font);
        message.append(textOf(piece, bytes, variant++));
        auto screen = std::make_shared<ui::View>(ui::Rect { 0, 0, 320, 568 });
        screen->setBackgroundColor(ui::Color::white());
        state.ResumeTiming();

        const double width = 240;
        height = ui::measureAttributedText(message, { width, 100000 }).height;
        auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default);
        cell->setFrame({ 0, 0, 320, height + 60 });
        auto label = std::make_shared<ui::Label>(ui::Rect { 70, 60, width, height });
        label->setAttributedText(message);
        label->setNumberOfLines(0);
        cell->contentView()->addSubview(label);
        screen->addSubview(cell);
        painter.paint(*screen, surface);
        benchmark::DoNotOptimize(surface.pixel(200, 100));
    }
    state.counters["height"] = height;
    state.counters["heap_in_use_MB"] = static_cast<double>(mallinfo2().uordblks) / 1e6;
    state.counters["layouts_per_iteration"]
        = static_cast<double>(ui::textLayoutCount() - layoutsBefore) / static_cast<double>(state.iterations());
}

void FiftyThousandIdeographsInOneCell(benchmark::State& state)
{
    measureAndPaint(state, "好", 150000);
}

void FiftyThousandLettersOfOneWordInOneCell(benchmark::State& state)
{
    measureAndPaint(state, "a", 50000);
}

void FortyThousandAmpersandsInOneCell(benchmark::State& state)
{
    measureAndPaint(state, "&", 40000);
}

void FiftyKilobytesOfProseInOneCell(benchmark::State& state)
{
    measureAndPaint(state, "社团活动周三晚上在学生活动中心举行，欢迎新同学 join us, bring your guitar. ", 50000);
}

void SixtyKilobytesOfPunctuatedChineseInOneCell(benchmark::State& state)
{
    measureAndPaint(state, "社团活动周三晚上在学生活动中心举行，欢迎新同学加入我们！请带上你的吉他。“音乐节”报名截止到本周五，名额有限。", 60000);
}

void FiftyThousandCharactersOfBase64InOneCell(benchmark::State& state)
{
    measureAndPaint(state, "aGVsbG8gd29ybGQhIFRoaXMgaXMgYmFzZTY0IGdpYmJlcmlzaC4uLlZhVlRvTFRBVldBWQ==Qm9va3MvQXZlcnlMb25nUGF0aA", 50000);
}

void FiftyThousandEmojiInOneCell(benchmark::State& state)
{
    measureAndPaint(state, "\U0001F600", 200000);
}

} // namespace

BENCHMARK(FiftyThousandIdeographsInOneCell)->Unit(benchmark::kMillisecond);
BENCHMARK(FiftyThousandLettersOfOneWordInOneCell)->Unit(benchmark::kMillisecond);
BENCHMARK(FortyThousandAmpersandsInOneCell)->Unit(benchmark::kMillisecond);
BENCHMARK(FiftyKilobytesOfProseInOneCell)->Unit(benchmark::kMillisecond);
BENCHMARK(SixtyKilobytesOfPunctuatedChineseInOneCell)->Unit(benchmark::kMillisecond);
BENCHMARK(FiftyThousandCharactersOfBase64InOneCell)->Unit(benchmark::kMillisecond);
BENCHMARK(FiftyThousandEmojiInOneCell)->Unit(benchmark::kMillisecond);
