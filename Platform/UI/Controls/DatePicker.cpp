/*
 * Keeps one date, in seconds, and builds every wheel from it. fields() picks the wheels for the
 * mode. The nested Wheels object answers the PickerView's questions about counts and titles by
 * passing them to rowsFor and titleFor, with component i standing for fields()[i]. Changes made by
 * the program (date, bounds, mode, interval) clamp the date and call showDate, which reloads each
 * wheel and selects the row that rowOf gives. A turn by the user reaches wheelTurned, which
 * rebuilds the date from the selected rows, clamps it, shows it again and sends ValueChanged only
 * if the date changed.
 */
#include "Platform/UI/Controls/DatePicker.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/CivilTime.h"

#include <algorithm>
#include <cstdio>

namespace ui {

namespace {

// The year wheel reaches at least this far when no bound limits it.
constexpr int kEarliestYear = 1900;
constexpr int kLatestYear = 2100;

int yearOf(double time)
{
    return foundation::dateComponents(time).year;
}

// snprintf cuts off text longer than 31 bytes rather than overrunning; a number with one suffix
// character fits well within that.
std::string numbered(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

// The wheels' data source and delegate, apart from the control's own interface.
class DatePicker::Wheels : public PickerViewDataSource, public PickerViewDelegate {
public:
    explicit Wheels(DatePicker& owner) : m_owner(owner) {}
    // The component count and order follow fields(), so they change with the mode and need
    // reloadAllComponents when it changes.
    int numberOfComponentsInPickerView(PickerView&) override { return static_cast<int>(m_owner.fields().size()); }
    int numberOfRowsInComponent(PickerView&, int component) override
    {
        return m_owner.rowsFor(m_owner.fields()[static_cast<size_t>(component)]);
    }
    std::string titleForRow(PickerView&, int row, int component) override
    {
        return m_owner.titleFor(m_owner.fields()[static_cast<size_t>(component)], row);
    }
    // The row and component are ignored: any turn makes the picker read every wheel again.
    void didSelectRow(PickerView&, int, int) override { m_owner.wheelTurned(); }

private:
    DatePicker& m_owner;
};

// The date starts at the current time. showDate runs last because it needs m_wheels and its data
// source in place.
DatePicker::DatePicker(const Rect& frame) : Control(frame), m_date(foundation::nowTime())
{
    m_source = std::make_shared<Wheels>(*this);
    m_wheels = make<PickerView>(Rect { 0, 0, frame.width(), frame.height() });
    m_wheels->setShowsSelectionIndicator(true);
    addSubview(m_wheels);
    m_wheels->setDelegate(m_source);
    m_wheels->setDataSource(m_source);
    showDate();
}

DatePicker::~DatePicker() = default;

void DatePicker::layoutSubviews()
{
    if (m_wheels)
        m_wheels->setFrame({ 0, 0, bounds().width(), bounds().height() });
}

void DatePicker::setDatePickerMode(DatePickerMode mode)
{
    m_mode = mode;
    // Reloading first makes the component count match the new mode before showDate selects rows by
    // component index.
    m_wheels->reloadAllComponents();
    showDate();
}

// The wheels jump to the new date whatever the animated flag says. Program changes send no
// ValueChanged.
void DatePicker::setDate(double date, bool)
{
    m_date = clamped(date);
    showDate();
}

void DatePicker::setMinimumDate(std::optional<double> date)
{
    m_minimumDate = date;
    // Moving a bound past the current date pulls the date onto the new bound. Passing no value
    // removes the bound.
    m_date = clamped(m_date);
    showDate();
}

void DatePicker::setMaximumDate(std::optional<double> date)
{
    m_maximumDate = date;
    m_date = clamped(m_date);
    showDate();
}

void DatePicker::setMinuteInterval(int interval)
{
    // 15 is kept because 60 % 15 == 0; 7, 45 and 0 all become 1.
    m_minuteInterval = interval >= 1 && interval <= 30 && 60 % interval == 0 ? interval : 1;
    showDate();
}

// The maximum is applied before the minimum, so if the minimum is later than the maximum, the
// minimum wins: with min 100 and max 50, a date of 70 goes to 50 and then to 100.
double DatePicker::clamped(double date) const
{
    if (m_maximumDate && date > *m_maximumDate)
        date = *m_maximumDate;
    if (m_minimumDate && date < *m_minimumDate)
        date = *m_minimumDate;
    return date;
}

std::vector<DatePicker::Field> DatePicker::fields() const
{
    switch (m_mode) {
    case DatePickerMode::Time:
        return { Field::Hour, Field::Minute };
    case DatePickerMode::Date:
        return { Field::Year, Field::Month, Field::Day };
    case DatePickerMode::DateAndTime:
        break;
    }
    // Reached by DateAndTime, and by any mode value the switch does not name.
    return { Field::Year, Field::Month, Field::Day, Field::Hour, Field::Minute };
}

int DatePicker::firstYear() const
{
    // Row 0 of the year wheel. With no minimum it is 1900, or the date's own year if that is
    // earlier, such as 1850.
    return m_minimumDate ? yearOf(*m_minimumDate) : std::min(kEarliestYear, yearOf(m_date));
}

int DatePicker::rowsFor(Field field) const
{
    switch (field) {
    case Field::Year: {
        const int last = m_maximumDate ? yearOf(*m_maximumDate) : std::max(kLatestYear, yearOf(m_date));
        // With no bounds and a date in 2024 this gives 1900 through 2100, 201 rows. The max(1, …)
        // keeps one row when the maximum's year is before firstYear.
        return std::max(1, last - firstYear() + 1);
    }
    case Field::Month:
        return 12;
    case Field::Day: {
        const auto shown = foundation::dateComponents(m_date);
        // Follows the month shown: February 2024 gives 29 rows. This is why showDate reloads every
        // wheel.
        return foundation::civil::daysInMonth(shown.year, shown.month);
    }
    case Field::Hour:
        return 24;
    case Field::Minute:
        return 60 / m_minuteInterval;
    }
    return 0;
}

std::string DatePicker::titleFor(Field field, int row) const
{
    switch (field) {
    case Field::Year:
        return numbered("%d年", firstYear() + row);
    case Field::Month:
        return numbered("%d月", row + 1);
    case Field::Day:
        return numbered("%d日", row + 1);
    case Field::Hour:
        return numbered("%02d", row);
    case Field::Minute:
        // With an interval of 15, row 3 is titled "45".
        return numbered("%02d", row * m_minuteInterval);
    }
    return {};
}

int DatePicker::rowOf(Field field) const
{
    const auto shown = foundation::dateComponents(m_date);
    switch (field) {
    case Field::Year:
        return shown.year - firstYear();
    case Field::Month:
        return shown.month - 1;
    case Field::Day:
        return shown.day - 1;
    case Field::Hour:
        return shown.hour;
    case Field::Minute:
        // Minutes between steps round down: 10:37 with an interval of 15 selects row 2, titled
        // "30".
        return shown.minute / m_minuteInterval;
    }
    return 0;
}

void DatePicker::showDate()
{
    // Every wheel is asked again: the year range follows the bounds, the days the month.
    const auto shown = fields();
    for (size_t i = 0; i < shown.size(); ++i) {
        const int component = static_cast<int>(i);
        // The reload comes before the select, so the row exists within the component's new count.
        m_wheels->reloadComponent(component);
        m_wheels->selectRow(rowOf(shown[i]), component, false);
    }
}

void DatePicker::wheelTurned()
{
    // Starting from the current components lets only the shown wheels overwrite fields; in Time
    // mode, for example, the year stays as it was.
    auto fieldsNow = foundation::dateComponents(m_date);
    const auto shown = fields();
    for (size_t i = 0; i < shown.size(); ++i) {
        // A negative selection is read as row 0.
        const int row = std::max(0, m_wheels->selectedRowInComponent(static_cast<int>(i)));
        switch (shown[i]) {
        case Field::Year:
            fieldsNow.year = firstYear() + row;
            break;
        case Field::Month:
            fieldsNow.month = row + 1;
            break;
        case Field::Day:
            fieldsNow.day = row + 1;
            break;
        case Field::Hour:
            fieldsNow.hour = row;
            break;
        case Field::Minute:
            fieldsNow.minute = row * m_minuteInterval;
            break;
        }
    }
    // 31 March turned to April is 30 April.
    fieldsNow.day = std::min(fieldsNow.day, foundation::civil::daysInMonth(fieldsNow.year, fieldsNow.month));
    const double before = m_date;
    // If no date can be built from the components, the old date stays. showDate still runs, so the
    // wheels turn back to the kept or clamped date.
    if (auto picked = foundation::dateFromComponents(fieldsNow))
        m_date = clamped(*picked);
    showDate();
    if (m_date != before)
        sendActionsForControlEvents(ControlEvents::ValueChanged);
}

} // namespace ui
