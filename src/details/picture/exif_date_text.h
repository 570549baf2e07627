#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/locale_info.h"

namespace lw {

// An EXIF date ("2005:07:14 18:05:09") as the locale's short date (with a four-digit year
// even where the locale's pattern has two), a blank and its long time,
// the time left out at exactly midnight, and the first " AM" and " PM" (any case) turned into
// "am" and "pm": 7/14/2005 6:05:09pm. No value when the text does not hold a real date and time
// at its fixed positions; writers fill unknown dates with blanks, which end up here.
std::optional<std::string> formatExifDateText(std::string_view dateTimeOriginal, const LocaleInfo& locale);

} // namespace lw
