#pragma once

#include <string>
#include <string_view>

#include "platform/file_times.h"

namespace lw {

// Formats `value` with a pattern in Qt's letters (d dd ddd dddd, M MM MMM MMMM, yy yyyy, h hh H HH,
// m mm, s ss, z zzz, AP ap, text in single quotes), the convention of LocaleInfo's patterns.
// Time-zone letters (t) are left out together with the blanks that part them from the rest:
// the values formatted here carry no zone. Day and month names are English, as LocaleInfo
// carries no names. `value` must pass isValidDateTime.
std::string formatLocaleDateTime(std::string_view pattern, const LocalDateTime& value);

} // namespace lw
