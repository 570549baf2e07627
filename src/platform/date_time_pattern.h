#pragma once

#include <string>
#include <string_view>

#include "platform/file_times.h"

namespace lw {


// True for a real calendar date (Gregorian, years 1 to 9999) and a time of day from 00:00:00 to 23:59:59.
bool IsValidDateTime(const LocalDateTime& value);

// Formats `value` with a pattern in Qt's letters (d dd ddd dddd, M MM MMM MMMM, yy yyyy, h hh H HH,
// m mm, s ss, z zzz, AP ap, text in single quotes), the convention of LocaleInfo's patterns.
// Time-zone letters (t) are left out together with the blanks that part them from the rest:
// the values formatted here carry no zone. Day and month names are English, as LocaleInfo
// carries no names. `value` must be valid.
std::string FormatDateTimePattern(std::string_view pattern, const LocalDateTime& value);

} // namespace lw
