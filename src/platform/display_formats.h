#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_times.h"
#include "platform/locale_info.h"

namespace lw {

// The two display patterns of listings, in the letters "yyyy", "mm", "dd", "h", "am/pm",
// with "/" and ":" standing for the locale's date and time separators.
struct DisplayFormats {
    std::string dateTimeFormat; // e.g. "mm/dd/yyyy  h:mmam/pm"
    std::string dateFormat;     // the date part alone, e.g. "mm/dd/yyyy"
};

// Whether a time pattern in Qt's letters shows AM/PM ("AP", "ap", "A" or "a" outside quotes).
bool hasAmPmMarker(std::string_view pattern);

// Chosen from the locale's short-date and time patterns: the order of day, month and year
// from the first letter of the short-date pattern, a 12-hour clock when the time pattern
// starts with a 12-hour "h".
DisplayFormats chooseDisplayFormats(const LocaleInfo& locale);

// A display pattern taken apart once, so formatting a date costs no parsing.
class DateTimePattern {
public:
    DateTimePattern(const std::string& pattern, const LocaleInfo& locale);
    void appendTo(std::string& out, const LocalDateTime& time) const;
    std::string format(const LocalDateTime& time) const;

private:
    enum class Field { Literal, Year, Month, Day, Hour, Minute, AmPm };
    struct Piece {
        Field field;
        std::string literal;
    };
    std::vector<Piece> pieces_;
    bool twelveHour_ = false;
};

} // namespace lw
