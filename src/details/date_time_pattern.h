#pragma once

#include <string>
#include <string_view>

namespace lw {

struct CivilDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// True for a real calendar date (Gregorian, years 1 to 9999) and a time of day from 00:00:00 to 23:59:59.
bool IsValidDateTime(const CivilDateTime& value);

// Formats `value` with a pattern in Qt's letters (d dd ddd dddd, M MM MMM MMMM, yy yyyy, h hh H HH,
// m mm, s ss, z zzz, AP ap, text in single quotes), the convention of LocaleInfo's patterns.
// Time-zone letters (t) are left out together with the blanks that part them from the rest:
// the values formatted here carry no zone. Day and month names are English, as LocaleInfo
// carries no names. `value` must be valid.
std::string FormatDateTimePattern(std::string_view pattern, const CivilDateTime& value);

} // namespace lw
