/*
 * Checks the text and date helpers against literal results: padding, cutting, trimming and
 * grouping text, choosing a date and time layout from a locale, and converting to the DOS date
 * form. Widths are counted in UTF-8 characters, and a byte that belongs to no whole sequence
 * counts as one. chooseDisplayFormats turns a locale's patterns into a format written with slashes
 * and colons; DateTimePattern then puts in the locale's own separators as it formats a time.
 */
#include <gtest/gtest.h>

#include "platform/display_formats.h"
#include "platform/file_times.h"
#include "platform/locale_info.h"
#include "platform/text_layout.h"
#include "support/test_locales.h"

namespace {

TEST(TextLayout, PadsAndCutsByCharactersNeverSplittingASequence)
{
    std::string out;
    // Three bytes but two characters, so two blanks fill a width of 4; counting bytes would add
    // only one.
    lw::appendPaddedRight(out, "äb", 4);
    EXPECT_EQ(out, "äb  ");
    out.clear();
    lw::appendPaddedLeft(out, "ä", 3);
    EXPECT_EQ(out, "  ä");
    out.clear();
    lw::appendPaddedRight(out, "abcdef", 3); // never cut
    EXPECT_EQ(out, "abcdef");
    EXPECT_EQ(lw::leadingCharacters("äöüß", 2), "äö");
    // Each stray byte counts as one character, so with the a they use up all 3 and the b is left
    // out.
    EXPECT_EQ(lw::leadingCharacters("a\xff\xfe" "b", 3), "a\xff\xfe");
    EXPECT_EQ(lw::characterCount("\xe2\x82"), 2u); // a cut-off sequence counts byte by byte
    // ASCII running into sequences, and texts no longer in bytes than the width.
    EXPECT_EQ(lw::leadingCharacters("ab\xc3\xa4\xc3\xb6\xc3\xbc", 3), "ab\xc3\xa4");
    EXPECT_EQ(lw::leadingCharacters("\xc3\xa4\xc3\xb6", 4), "\xc3\xa4\xc3\xb6");
    EXPECT_EQ(lw::leadingCharacters("abc", 3), "abc");
    EXPECT_EQ(lw::characterCount("abc\xe2\x82\xac" "d\xff"), 6u);
}

TEST(TextLayout, GroupsThousandsWithTheLocaleSeparator)
{
    EXPECT_EQ(lw::groupedText(0, ","), "0");
    EXPECT_EQ(lw::groupedText(999, ","), "999");
    EXPECT_EQ(lw::groupedText(1234567, ","), "1,234,567");
    EXPECT_EQ(lw::groupedText(18446744073709551615ull, "."), "18.446.744.073.709.551.615");
    EXPECT_EQ(lw::groupedText(1000, "\xc2\xa0"), "1\xc2\xa0" "000");
}

TEST(TextLayout, WritesByteTotalsBeyondSixtyFourBits)
{
    const lw::ByteTotal twoTo64 = lw::ByteTotal(1) << 64;
    // 10^19 still fits an unsigned 64-bit literal and 10^20 does not, so the last factor is
    // multiplied in the wide type. Split at 19 digits, 10^20 + 7 is 10 and 7: the lower part has
    // to be filled with zeros to 19 digits, or the text would read 107.
    const lw::ByteTotal tenTo20 = lw::ByteTotal(10'000'000'000'000'000'000ull) * 10;
    const struct {
        lw::ByteTotal value;
        const char* decimal;
        const char* grouped;
    } cases[] = {
        {0, "0", "0"},
        {twoTo64 - 1, "18446744073709551615", "18.446.744.073.709.551.615"},
        {twoTo64, "18446744073709551616", "18.446.744.073.709.551.616"},
        // Nineteen-digit halves with leading zeros in the lower one.
        {tenTo20, "100000000000000000000", "100.000.000.000.000.000.000"},
        {tenTo20 + 7, "100000000000000000007", "100.000.000.000.000.000.007"},
        {~lw::ByteTotal(0), "340282366920938463463374607431768211455",
         "340.282.366.920.938.463.463.374.607.431.768.211.455"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lw::decimalText(c.value), c.decimal);
        EXPECT_EQ(lw::groupedText(c.value, "."), c.grouped);
    }
}

struct FormatCase {
    const char* shortDate;
    const char* longTime;
    const char* dateTimeFormat;
};

// The short date decides the order of day, month and year, and the year is widened to four digits
// even where the pattern has "yy". The long time decides the clock: only a marker after the time
// gives "am/pm".
TEST(DisplayFormats, ChosenFromTheLocalePatterns)
{
    const FormatCase cases[] = {
        {"M/d/yy", "h:mm:ss AP", "mm/dd/yyyy  h:mmam/pm"},
        {"dd.MM.yy", "HH:mm:ss", "dd/mm/yyyy  h:mm"},
        {"yyyy-MM-dd", "HH:mm:ss", "yyyy/mm/dd  h:mm"},
        {"d/M/yy", "h:mm:ss", "dd/mm/yyyy  h:mm"},        // Qt's "h" without AM/PM is a 24-hour clock
        {"y. M. d.", "AP h:mm:ss", "yyyy/mm/dd  h:mm"},   // marker first: no "am/pm"
    };
    for (const auto& c : cases) {
        lw::LocaleInfo locale;
        locale.shortDatePattern = c.shortDate;
        locale.longTimePattern = c.longTime;
        const auto formats = lw::chooseDisplayFormats(locale);
        EXPECT_EQ(formats.dateTimeFormat, c.dateTimeFormat) << c.shortDate << " " << c.longTime;
        // Every expected date order is ten characters long, so the date format must equal the
        // start of the combined one.
        EXPECT_EQ(formats.dateFormat, std::string(c.dateTimeFormat).substr(0, 10));
    }
}

TEST(DateTimePattern, FormatsTwelveAndTwentyFourHourTimesWithTheLocaleSeparators)
{
    lw::LocaleInfo us;
    const lw::LocalDateTime afternoon {2024, 3, 14, 14, 5, 0};
    const lw::LocalDateTime midnight {2024, 3, 14, 0, 7, 0};
    // The first "mm" is the month and the one after "h:" the minutes. Hour 14 becomes 2pm and hour
    // 0 becomes 12am, while the 24-hour format below writes hour 0 as a single 0.
    EXPECT_EQ(lw::DateTimePattern("mm/dd/yyyy  h:mmam/pm", us).format(afternoon), "03/14/2024  2:05pm");
    EXPECT_EQ(lw::DateTimePattern("mm/dd/yyyy  h:mmam/pm", us).format(midnight), "03/14/2024  12:07am");
    const lw::LocaleInfo german = lw::test::germanLocale();
    EXPECT_EQ(lw::DateTimePattern("dd/mm/yyyy  h:mm", german).format(afternoon), "14.03.2024  14:05");
    EXPECT_EQ(lw::DateTimePattern("dd/mm/yyyy  h:mm", german).format(midnight), "14.03.2024  0:07");
}

// Right-to-left locales write an invisible direction mark beside each separator in their
// patterns; the separator of the listings is the visible one.
TEST(LocaleInfo, TakesTheVisibleSeparatorsOfEachLocale)
{
    struct Case {
        const char* locale;
        const char* dateSeparator;
        const char* date;
    } cases[] = {
        {"ar_EG", "/", "14/03/2024"},
        {"ar_SA", "/", "14/03/2024"},
        {"he_IL", ".", "14.03.2024"},
        {"de_DE", ".", "14.03.2024"},
        {"en_US", "/", "03/14/2024"},
    };
    for (const Case& c : cases) {
        const lw::LocaleInfo locale = lw::LocaleInfo::named(c.locale);
        EXPECT_EQ(locale.dateSeparator, c.dateSeparator) << c.locale;
        EXPECT_EQ(locale.timeSeparator, ":") << c.locale;
        const auto formats = lw::chooseDisplayFormats(locale);
        EXPECT_EQ(lw::DateTimePattern(formats.dateFormat, locale).format({2024, 3, 14, 14, 5, 0}), c.date) << c.locale;
    }
}

TEST(FileTimes, DosFormCoversNineteenEightyToTwentyOneHundredSeven)
{
    EXPECT_FALSE(lw::toLocalDosTime(0).has_value()); // 1970
    const auto t = lw::toLocalDosTime(1710425105);    // 2024-03-14 14:05:05 UTC
    ASSERT_TRUE(t.has_value());
    // The DOS form stores seconds in steps of two, so the odd 05 cannot survive; which even
    // neighbour it becomes is left open here.
    EXPECT_EQ(t->second % 2, 0);
    EXPECT_FALSE(lw::toLocalDosTime(4354819200).has_value()); // 2108
}

} // namespace

namespace {

TEST(TextLayout, EachTrimRemovesOnlyItsOwnCharactersFromItsOwnEnds)
{
    const std::string_view text = "\t  a b \t\r\n ";
    // The leading tab shields the two blanks behind it, and at the other end only the blank after
    // the line feed goes.
    EXPECT_EQ(lw::trimBlanks(text), "\t  a b \t\r\n");
    EXPECT_EQ(lw::trimTrailingBlanks(text), "\t  a b \t\r\n");
    EXPECT_EQ(lw::trimTrailingBlanks("  a  "), "  a");
    EXPECT_EQ(lw::trimBlanksAndTabs(" \ta b \t "), "a b");
    EXPECT_EQ(lw::trimBlanksAndTabs("a\r\n"), "a\r\n");
    EXPECT_EQ(lw::trimControlsAndBlanks(text), "a b");
    // The length is given because the text begins with a NUL, where a plain C string would end.
    EXPECT_EQ(lw::trimControlsAndBlanks(std::string_view("\0x\x1F", 3)), "x");
    EXPECT_EQ(lw::trimControlsAndBlanks("\xC3\xA9"), "\xC3\xA9"); // bytes above 127 are text
    for (std::string_view blank : {"", " ", "   "}) {
        EXPECT_EQ(lw::trimBlanks(blank), "");
        EXPECT_EQ(lw::trimTrailingBlanks(blank), "");
    }
}

} // namespace
