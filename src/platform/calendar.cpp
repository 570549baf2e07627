#include "platform/calendar.h"

#include <chrono>

namespace lw {
namespace {

std::chrono::year_month_day toChrono(int year, int month, int day)
{
    return {std::chrono::year {year}, std::chrono::month {static_cast<unsigned>(month)},
            std::chrono::day {static_cast<unsigned>(day)}};
}

} // namespace

bool isCalendarDate(int year, int month, int day)
{
    // chrono keeps a month and a day in one byte each, so larger values are refused before.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    return toChrono(year, month, day).ok();
}

bool isValidDateTime(const LocalDateTime& v)
{
    return isCalendarDate(v.year, v.month, v.day) && v.hour >= 0 && v.hour <= 23 && v.minute >= 0 && v.minute <= 59
        && v.second >= 0 && v.second <= 59;
}

unsigned dayOfWeek(int year, int month, int day)
{
    return std::chrono::weekday {std::chrono::sys_days {toChrono(year, month, day)}}.c_encoding();
}

} // namespace lw
