#pragma once

#include "platform/file_times.h"

namespace lw {

// True for a day of the Gregorian calendar in the years 1 to 9999, the years a four-digit
// field can hold: February 29 only in leap years, no April 31.
bool isCalendarDate(int year, int month, int day);

// A calendar date as above and a time of day from 00:00:00 to 23:59:59.
bool isValidDateTime(const LocalDateTime& value);

// 0 for Sunday to 6 for Saturday, of a date that passes isCalendarDate.
unsigned dayOfWeek(int year, int month, int day);

} // namespace lw
