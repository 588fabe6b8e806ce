#pragma once
// A date or time chosen on wheels of text: year, month and day in date mode,
// hours and minutes in time mode, all five in date-and-time mode. Fields the
// mode does not show keep their values. Dates are seconds since 1970, read in
// the default time zone. A date outside the minimum and maximum is moved to
// the nearest bound, and the wheels turn back to it. A change by the user
// sends ValueChanged; a change by the program does not.

#include "Platform/UI/Controls/Control.h"
#include "Platform/UI/Controls/PickerView.h"

#include <memory>
#include <optional>
#include <vector>

namespace ui {

enum class DatePickerMode { Time, Date, DateAndTime };

class DatePicker : public Control {
public:
    explicit DatePicker(const Rect& frame = { 0, 0, 320, 216 });
    ~DatePicker() override;
    std::string className() const override { return "DatePicker"; }

    DatePickerMode datePickerMode() const { return m_mode; }
    void setDatePickerMode(DatePickerMode mode);

    double date() const { return m_date; }
    void setDate(double date, bool animated = false);
    std::optional<double> minimumDate() const { return m_minimumDate; }
    void setMinimumDate(std::optional<double> date);
    std::optional<double> maximumDate() const { return m_maximumDate; }
    void setMaximumDate(std::optional<double> date);
    // Minutes between rows of the minute wheel: a divisor of 60 up to 30; anything else counts as 1.
    int minuteInterval() const { return m_minuteInterval; }
    void setMinuteInterval(int interval);

    // The wheels, for the tree dump and the driver.
    const PickerViewPtr& wheels() const { return m_wheels; }

    void layoutSubviews() override;

private:
    enum class Field { Year, Month, Day, Hour, Minute };
    class Wheels;
    friend class Wheels;

    std::vector<Field> fields() const;
    int rowsFor(Field field) const;
    std::string titleFor(Field field, int row) const;
    int rowOf(Field field) const;
    int firstYear() const;
    double clamped(double date) const;
    void showDate();
    void wheelTurned();

    DatePickerMode m_mode { DatePickerMode::DateAndTime };
    double m_date { 0 };
    std::optional<double> m_minimumDate;
    std::optional<double> m_maximumDate;
    int m_minuteInterval { 1 };
    std::shared_ptr<Wheels> m_source;
    PickerViewPtr m_wheels;
};

using DatePickerPtr = std::shared_ptr<DatePicker>;

} // namespace ui
