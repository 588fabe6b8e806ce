/*
 * Builds one course block on the grid. frameFor places it from the record's weekDay and joint.
 * styleForWeek picks its pictures and title colour from the teaching week. Its button carries the
 * cId as a tag, so a tap reports which row to edit.
 */
#include "Class/Curriculum/CustomBlockView.h"

#include "Class/Core/Helpers/PublicMethod.h"

#include "Platform/Media/Image.h"

#include <cstdlib>

namespace {

int integerOf(const std::optional<std::string>& text)
{
    // Absent text counts as 0. atoi reads only the leading digits.
    return text ? std::atoi(text->c_str()) : 0;
}

// The periods of a joint text: its parts and the first of them.
std::pair<int, int> periodsOf(const std::optional<std::string>& joint)
{
    // An absent joint gives one period starting at 0, which puts the block at y -60.
    if (!joint)
        return { 1, 0 };
    int count = 1;
    for (char c : *joint)
        count += c == ',' ? 1 : 0;
    // For example, "5,6" gives {2, 5}: two parts, and atoi stops at the comma.
    return { count, std::atoi(joint->c_str()) };
}

media::ImagePtr stretched(const std::optional<std::string>& name)
{
    if (!name)
        return nullptr;
    // The named picture stretches within kCapInsets; an absent name gives no picture.
    return media::Image::named(*name)->resizable(CustomBlockView::kCapInsets);
}

} // namespace

CustomBlockView::CustomBlockView(const ui::Rect& frame, int week, const Curriculum& curriculum) : ui::View(frame)
{
    // The cId is narrowed to int for the tags; an absent cId gives tag 0.
    const int cId = curriculum.cId ? static_cast<int>(*curriculum.cId) : 0;
    setTag(cId);
    const auto style = styleForWeek(week);
    m_button = ui::make<ui::Button>(ui::Rect { 2, 2, frame.width() - 4, frame.height() - 4 });
    m_button->setTag(cId);
    m_button->setTitle(curriculum.curriculumName.value_or(""));
    m_button->setTitleColor(style.titleColor);
    m_button->titleLabel()->setFont(ui::Font::systemFont(14));
    m_button->titleLabel()->setTextAlignment(ui::TextAlignment::Center);
    m_button->titleLabel()->setNumberOfLines(0);
    // The title wraps by words; a name longer than its block has room for ends
    // its last line that shows with "…", so a cut title reads as cut.
    m_button->titleLabel()->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    m_button->setBackgroundImage(stretched(style.normalPicture), ui::ControlState::Normal);
    m_button->setBackgroundImage(stretched(style.highlightedPicture), ui::ControlState::Highlighted);
    m_button->addTarget(this, &CustomBlockView::selectCurriculumAction, ui::ControlEvents::TouchUpInside);
    addSubview(m_button);
}

void CustomBlockView::selectCurriculumAction(ui::Button& sender)
{
    auto* delegate = theDelegate.get();
    if (delegate && delegate->answers(CustomBlockViewDelegate::Callback::selectBlockAction))
        delegate->selectBlockAction(sender.tag());
}

ui::Rect CustomBlockView::frameFor(const Curriculum& curriculum)
{
    const int weekday = integerOf(curriculum.weekDay);
    const auto [count, first] = periodsOf(curriculum.joint);
    // The blocks step 300/7 per day while the cells step 42; C++ division truncates toward zero as the grid expects.
    const int x = (weekday * 300 - 300) / 7 + 20 + 1;
    return { static_cast<double>(x), (first - 1) * 60.0, 42, count * 60.0 };
}

CustomBlockView::Style CustomBlockView::styleForWeek(int week)
{
    const auto pictures = [](int n) {
        // Week n uses the pictures "cbg<n>_normal" and "cbg<n>_select".
        return std::pair { std::optional<std::string>("cbg" + std::to_string(n) + "_normal"),
                           std::optional<std::string>("cbg" + std::to_string(n) + "_select") };
    };
    const auto colour = [](double r, double g, double b) { return PublicMethod::getColorWithRed(r, g, b); };
    switch (week) {
    case 1: return { pictures(1).first, pictures(1).second, colour(254, 142, 130) };
    case 2: return { pictures(2).first, pictures(2).second, colour(253, 205, 47) };
    case 3: return { pictures(3).first, pictures(3).second, colour(183, 142, 241) };
    case 4: return { pictures(4).first, pictures(4).second, colour(128, 203, 164) };
    case 5: return { pictures(5).first, pictures(5).second, colour(187, 206, 55) };
    // Weeks 6 and 7 reuse the week 5 pictures, with a red title.
    case 6:
    case 7: return { pictures(5).first, pictures(5).second, colour(255, 0, 0) };
    // Any other week gets no background pictures and a light grey title.
    default: return { std::nullopt, std::nullopt, ui::Color::lightGray() };
    }
}
