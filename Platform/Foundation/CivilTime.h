#pragma once
// Proleptic Gregorian calendar arithmetic on day numbers (days since 1970-01-01).

#include <cstdint>

namespace foundation::civil {

int64_t daysFromCivil(int64_t year, int month, int day);
void civilFromDays(int64_t days, int64_t& year, int& month, int& day);
bool isLeapYear(int64_t year);
int daysInMonth(int64_t year, int month);
// 0 Sunday ... 6 Saturday.
int weekdayFromDays(int64_t days);
int64_t floorDiv(int64_t a, int64_t b);

} // namespace foundation::civil
