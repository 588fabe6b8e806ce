/*
 * Shows a 5 × 5 grid of week labels (weeks 1 to 25) and reports the choice to its delegate through
 * selectWeekCountResult. In the course type, taps toggle weeks in selectWeekCountArray, and the
 * odd, even and all buttons reset that array through setSelectModel; the confirm and cancel
 * buttons send the result. In the query type, a tap reports one week at once, and the mode strip,
 * mode buttons and confirm and cancel buttons are hidden. The label colours always mirror
 * selectWeekCountArray, and setButtonBackgroundColor records the current mode in selectWeekModel.
 */
#include "Class/Curriculum/WeekCountView.h"

#include "Class/Core/Helpers/ColorHelper.h"
#include "Class/Core/Helpers/PublicMethod.h"

#include "Platform/Media/Image.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Controls/ImageView.h"

#include <algorithm>

namespace {

constexpr int kRows = 5;
constexpr int kColumns = 5;

// The top of the first row of weeks inside the week area.
double firstRowTop(int type)
{
    // The course grid starts at 50 so that it sits below the mode strip, whose bottom is at 82 in
    // the panel (90 − 40 for the area). The query grid, with no strip, starts at 5.
    switch (type) {
    case WeekCountView::Courses:
        return 50;
    case WeekCountView::Query:
        return 5;
    default:
        return 0;
    }
}

// An unknown type gives an empty word, so the title reads "请选择周数".
std::string typeWord(int type)
{
    switch (type) {
    case WeekCountView::Courses:
        return "上课";
    case WeekCountView::Query:
        return "查询";
    default:
        return "";
    }
}

// None matches no week, so setSelectModel(None) clears every week. For example, week 4 passes Even
// and All but not Odd.
bool passesMode(int week, int mode)
{
    return mode == WeekCountView::All || (mode == WeekCountView::Even && week % 2 == 0)
        || (mode == WeekCountView::Odd && week % 2 == 1);
}

ui::ButtonPtr titledButton(const ui::Rect& frame, const std::string& title, int tag)
{
    auto button = ui::make<ui::Button>(frame);
    button->setTitle(title);
    button->setTitleColor(ui::Color::black());
    button->titleLabel()->setFont(ui::Font::systemFont(14));
    button->setTag(tag);
    return button;
}

} // namespace

ui::Color WeekCountView::chosenColor()
{
    // The colour of a chosen week label. notChosenColor below is the colour of a week that is not
    // chosen.
    return PublicMethod::getColorWithRed(11, 203, 164);
}

ui::Color WeekCountView::notChosenColor()
{
    return PublicMethod::getColorWithRed(234, 232, 233);
}

WeekCountView::WeekCountView(const ui::Rect& frame, int selectModel, ui::WeakRef<WeekCountViewDelegate> delegate)
    : ui::View(frame), theDelegate(delegate), selectTypeModel(selectModel)
{
    const double width = frame.width();
    const double height = frame.height();
    const auto theme = ColorHelper::colorWithARGBString(ColorHelper::kThemeColor);
    setBackgroundColor(ui::Color::white());

    auto titleBar = ui::make<ui::View>(ui::Rect { 0, 0, width, 40 });
    titleBar->setBackgroundColor(theme);
    addSubview(titleBar);
    auto icon = ui::make<ui::ImageView>(ui::Rect { 7, 12.5, 25, 15 });
    icon->setImage(media::Image::named("week"));
    addSubview(icon);
    auto title = ui::make<ui::Label>(ui::Rect { 40, 0, 120, 40 });
    title->setText("请选择" + typeWord(selectTypeModel) + "周数");
    title->setTextColor(ui::Color::black());
    title->setFont(ui::Font::systemFont(14));
    title->setBackgroundColor(theme);
    addSubview(title);

    // The week area is built before setSelectModel runs, because setSelectModel indexes lables by
    // week. The mode buttons are built first as well, because both the hiding loop and
    // setButtonBackgroundColor dereference them.
    buildWeekArea(width);
    buildModeButtons(width, height);

    if (selectTypeModel == Query) {
        for (const auto& hidden : { m_modeStrip, ui::ViewPtr(oddNumber), ui::ViewPtr(evenNumber),
                                    ui::ViewPtr(allNumber), ui::ViewPtr(m_cancelButton), ui::ViewPtr(m_confirmButton) })
            hidden->setHidden(true);
        // Query starts with no week chosen and with mode None. None leaves the hidden mode buttons
        // uncoloured, and the query reports carry 0 as their mode.
        setSelectModel(None);
    } else {
        setSelectModel(All);
    }
}

void WeekCountView::buildWeekArea(double width)
{
    auto area = ui::make<ui::View>(ui::Rect { 0, 40, width, 215 });
    area->setBackgroundColor(ColorHelper::colorWithARGBString(ColorHelper::kThemeColor));
    area->setTag(kWeekAreaTag);
    addSubview(area);

    // The label width spreads five columns over the width less 26 of margins and 2-pixel gaps. For
    // width 320, w = 56.8, so the columns start at 13, 71.8, 130.6, … and the last ends at 305.
    const double w = (width - 36) / 5;
    const double top = firstRowTop(selectTypeModel);
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            // The labels are created row by row, so lables[week − 1] is the label of that week,
            // and each tag equals its week. setSelectModel depends on this order.
            const int week = kColumns * (row - 1) + column;
            auto label = ui::make<ui::Label>(ui::Rect { 13 + (column - 1) * (w + 2), top + 32 * (row - 1), w, 30 });
            label->setText(std::to_string(week));
            label->setTextAlignment(ui::TextAlignment::Center);
            label->setTag(week);
            label->setUserInteractionEnabled(true);
            label->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(this, &WeekCountView::labelTapped));
            area->addSubview(label);
            lables.push_back(label);
        }
    }
}

void WeekCountView::buildModeButtons(double width, double height)
{
    m_modeStrip = ui::make<ui::View>(ui::Rect { 18, 48, width - 36, 34 });
    m_modeStrip->setBackgroundColor(ui::Color::lightGray());
    addSubview(m_modeStrip);

    // The mode buttons' tags are the Mode values, so selectNumberAction passes a tag straight on
    // as a mode. For width 320, each button is 90 wide and the buttons start at 20, 115 and 210.
    const double b = (width - 50) / 3;
    oddNumber = titledButton({ 20, 50, b, 30 }, "单周", Odd);
    evenNumber = titledButton({ oddNumber->frame().maxX() + 5, 50, b, 30 }, "双周", Even);
    allNumber = titledButton({ evenNumber->frame().maxX() + 5, 50, b, 30 }, "全选", All);
    for (const auto& button : { oddNumber, evenNumber, allNumber }) {
        button->addTarget(this, &WeekCountView::selectNumberAction, ui::ControlEvents::TouchUpInside);
        addSubview(button);
    }

    // The cancel and confirm tags are negative, which keeps them apart from the week tags 1 to 25
    // and the mode tags 1 to 3. resultAction reads the tag to tell the two buttons apart.
    m_cancelButton = titledButton({ 20, height - 40, 110, 30 }, "取消", kCancelTag);
    m_cancelButton->setBackgroundColor(PublicMethod::getColorWithRed(244, 152, 231));
    m_confirmButton = titledButton({ m_cancelButton->frame().maxX() + 20, height - 40, 110, 30 }, "确定", kConfirmTag);
    m_confirmButton->setBackgroundColor(PublicMethod::getColorWithRed(198, 217, 63));
    for (const auto& button : { m_cancelButton, m_confirmButton }) {
        PublicMethod::applyRadius(*button);
        button->addTarget(this, &WeekCountView::resultAction, ui::ControlEvents::TouchUpInside);
        addSubview(button);
    }
}

void WeekCountView::selectWeekEvent(ui::Label& label)
{
    // The week is read back from the label's text, which buildWeekArea set to the week number.
    const int week = std::atoi(label.text().c_str());
    if (selectTypeModel == Courses) {
        if (isHasWeek(week)) {
            label.setBackgroundColor(notChosenColor());
            // A course tap toggles the week. The change affects only the array and the colour, and
            // nothing is reported until confirm is pressed.
            std::erase(selectWeekCountArray, week);
        } else {
            label.setBackgroundColor(chosenColor());
            selectWeekCountArray.push_back(week);
        }
    } else if (selectTypeModel == Query) {
        // A query tap moves the single highlight and reports the label's text at once. It leaves
        // selectWeekCountArray unchanged.
        for (const auto& each : lables)
            each->setBackgroundColor(notChosenColor());
        label.setBackgroundColor(chosenColor());
        auto* delegate = theDelegate.get();
        if (delegate && delegate->answers(WeekCountViewDelegate::Callback::selectWeekCountResult))
            delegate->selectWeekCountResult(label.text(), true, selectWeekModel);
    }
}

void WeekCountView::labelTapped(ui::GestureRecognizer& tap)
{
    // A tap on a view that is not a label is ignored.
    if (auto* label = dynamic_cast<ui::Label*>(tap.view()))
        selectWeekEvent(*label);
}

bool WeekCountView::isHasWeek(int week) const
{
    return std::ranges::find(selectWeekCountArray, week) != selectWeekCountArray.end();
}

void WeekCountView::setSelectModel(int mode)
{
    setButtonBackgroundColor(mode);
    // Choosing a mode discards any weeks tapped by hand. The array is then rebuilt in ascending
    // order.
    selectWeekCountArray.clear();
    for (int week = 1; week <= kWeeks; ++week) {
        const bool chosen = passesMode(week, mode);
        lables[static_cast<size_t>(week - 1)]->setBackgroundColor(chosen ? chosenColor() : notChosenColor());
        if (chosen)
            selectWeekCountArray.push_back(week);
    }
}

void WeekCountView::selectNumberAction(ui::Button& sender)
{
    setSelectModel(sender.tag());
}

void WeekCountView::setButtonBackgroundColor(int mode)
{
    selectWeekModel = mode;
    // None, or any other value, is still stored in selectWeekModel but leaves the three buttons'
    // colours as they were.
    const ui::ButtonPtr* active = mode == All ? &allNumber : mode == Even ? &evenNumber : mode == Odd ? &oddNumber : nullptr;
    if (!active)
        return;
    for (const auto& button : { oddNumber, evenNumber, allNumber })
        button->setBackgroundColor(button == *active ? ui::Color::white() : PublicMethod::getColorWithRed(229, 229, 229));
}

void WeekCountView::resultAction(ui::Button& sender)
{
    std::string result;
    bool hasResult = false;
    if (sender.tag() == kConfirmTag) {
        hasResult = true;
        // On confirm, only the chosen weeks that match the current mode are joined, in the order
        // they were chosen. For example, with All chosen, week 3 tapped off and then tapped on
        // again gives "1,2,4,…,25,3". With Odd chosen, a tapped-on week 4 is left out.
        for (int week : selectWeekCountArray)
            if (passesMode(week, selectWeekModel))
                result += std::to_string(week) + ",";
        if (!result.empty())
            result.pop_back();
    }
    // Cancel also reports, with an empty result, hasResult set to false and the current mode.
    auto* delegate = theDelegate.get();
    if (delegate && delegate->answers(WeekCountViewDelegate::Callback::selectWeekCountResult))
        delegate->selectWeekCountResult(result, hasResult, selectWeekModel);
}
