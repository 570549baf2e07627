#include "details/picture/exif_date_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

lw::LocaleInfo localeWith(std::string datePattern, std::string timePattern)
{
    lw::LocaleInfo locale;
    locale.shortDatePattern = std::move(datePattern);
    locale.longTimePattern = std::move(timePattern);
    return locale;
}

struct DateCase {
    const char* exif;
    const char* datePattern;
    const char* timePattern;
    std::optional<std::string> expected;
};

// The patterns are those Qt 6 gives for the locales named (QLocale short date, long time).
const DateCase kCases[] = {
    {"2005:07:14 18:05:09", "M/d/yyyy", "h:mm:ss AP", "7/14/2005 6:05:09pm"},
    {"2005:07:14 09:05:09", "M/d/yyyy", "h:mm:ss AP", "7/14/2005 9:05:09am"},
    {"2005:07:14 00:30:00", "M/d/yyyy", "h:mm:ss AP", "7/14/2005 12:30:00am"},
    // en_US: the zone is dropped, and the year has four digits like every date of a listing.
    {"2005:07:14 12:00:00", "M/d/yy", "h:mm:ss AP t", "7/14/2005 12:00:00pm"},
    {"2005:07:14 00:00:00", "M/d/yyyy", "h:mm:ss AP", "7/14/2005"},           // midnight: date alone
    {"2005:07:14 18:05:09", "dd.MM.yy", "HH:mm:ss t", "14.07.2005 18:05:09"}, // de_DE
    {"1905:07:14 18:05:09", "yy-MM-dd 'yy'", "HH:mm", "1905-07-14 yy 18:05"},  // quoted letters stay
    {"2005:07:14 18:05:09", "yyyy/M/d", "t HH:mm:ss", "2005/7/14 18:05:09"},  // zh_CN: zone first
    {"2005:07:04 06:05:09", "d MMM yyyy", "hh:mm:ss ap", "4 Jul 2005 06:05:09am"},
    {"2005:07:14 18:05:09", "dddd, MMMM d", "H'h'mm", "Thursday, July 14 18h05"},
    {"2005-07-14T18:05:09", "yyyy-MM-dd", "HH:mm:ss", "2005-07-14 18:05:09"},  // separators not checked
    {"2024:02:29 10:00:00", "M/d/yyyy", "HH:mm", "2/29/2024 10:00"},
    // Dates that cannot be made.
    {"    :  :     :  :  ", "M/d/yyyy", "h:mm:ss AP", std::nullopt},  // the unknown date of EXIF
    {"0000:00:00 00:00:00", "M/d/yyyy", "h:mm:ss AP", std::nullopt},
    {"2005:13:14 18:05:09", "M/d/yyyy", "h:mm:ss AP", std::nullopt},
    {"2005:07:14 25:05:09", "M/d/yyyy", "h:mm:ss AP", std::nullopt},
    {"2023:02:29 10:00:00", "M/d/yyyy", "h:mm:ss AP", std::nullopt},
    {"2005:07:14 18:05:9 ", "M/d/yyyy", "h:mm:ss AP", std::nullopt},
    {"2005:07:14 18:05", "M/d/yyyy", "h:mm:ss AP", std::nullopt},
    {"", "M/d/yyyy", "h:mm:ss AP", std::nullopt},
};

TEST(ExifDateText, FollowsTheLocalePatterns)
{
    for (const DateCase& c : kCases) {
        SCOPED_TRACE(std::string(c.exif) + " | " + c.datePattern + " | " + c.timePattern);
        EXPECT_EQ(lw::formatExifDateText(c.exif, localeWith(c.datePattern, c.timePattern)), c.expected);
    }
}

TEST(ExifDateText, TurnsOnlyTheFirstAmAndPmIntoLowerCaseWithoutTheBlank)
{
    // A pattern that writes the marker twice: only the first " PM" is replaced.
    EXPECT_EQ(lw::formatExifDateText("2005:07:14 18:05:09", localeWith("M/d/yyyy", "h:mm AP 'Pm'")),
              "7/14/2005 6:05pm Pm");
}

} // namespace
