/*
 * Lays seven day buttons above the grid's columns. Each refresh puts the flag picture behind
 * today's button while the first week shows.
 */
#include "Class/Curriculum/CustomHeaderView.h"

#include "Class/Core/Helpers/NSDate+Helpers.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Media/Image.h"
#include "Platform/UI/Controls/ImageView.h"

#include <array>

namespace {

constexpr double kHeaderWidth = 320;
constexpr double kHeaderHeight = 40;

} // namespace

CustomHeaderView::CustomHeaderView() : ui::View(ui::Rect { 0, 0, kHeaderWidth, kHeaderHeight })
{
    auto background = ui::make<ui::ImageView>(ui::Rect { 0, 0, kHeaderWidth, kHeaderHeight });
    background->setImage(media::Image::named("headerbg"));
    addSubview(background);
    for (int i = 0; i < 7; ++i) {
        // Starts at x 20, past the period column, so each 42-point button sits over its grid
        // column.
        auto button = ui::make<ui::Button>(ui::Rect { 20.0 + 42 * i, 0, 42, 40 });
        button->setTitle(getDayByInt(i));
        button->titleLabel()->setFont(ui::Font::systemFont(14));
        // The first five columns are gray, the last two red.
        button->setTitleColor(i < 5 ? ui::Color::lightGray() : ui::Color::red());
        button->setTag(i);
        addSubview(button);
        buttons.push_back(button);
    }
}

void CustomHeaderView::refershView(int week)
{
    // Read once per refresh. Button i is weekday i + 1, so Monday's index 0 matches 1. Every other
    // button is cleared, so a flag left from an earlier day or week goes away.
    const int today = todayWeekday();
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setBackgroundImage(week == 1 && today == static_cast<int>(i) + 1 ? media::Image::named("flag")
                                                                                   : nullptr);
}

std::string CustomHeaderView::getDayByInt(int column)
{
    static const std::array<const char*, 7> days { "一", "二", "三", "四", "五", "六", "日" };
    return column >= 1 && column <= 6 ? days[static_cast<size_t>(column)] : days[0];
}

int CustomHeaderView::todayWeekday()
{
    const int weekday = getWeekdayFromDate(foundation::RunLoop::main().now());
    // A weekday of 0 from getWeekdayFromDate becomes 7, so Sunday lands on the last column.
    return weekday == 0 ? 7 : weekday;
}
