#pragma once

#include <string>

#include "platform/locale_info.h"
#include "print/canvas.h"

namespace lw {

// The widest texts a run can print in its fixed columns, in the canvas's current font, so
// that no value it meets is wider than the column measured for it.

// A number of `digits` digits, each the widest digit of the font, grouped in threes with
// the locale's separator: 20 digits hold every size and byte total.
std::string widestNumberText(Canvas& canvas, int digits, const std::string& thousandsSeparator);

// The width of the widest date the pattern can give (either half of the day on a 12-hour
// clock, every digit the widest one), or of "N/A" for a file without that time.
int widestDateWidth(Canvas& canvas, const std::string& dateTimePattern, const LocaleInfo& locale);

} // namespace lw
