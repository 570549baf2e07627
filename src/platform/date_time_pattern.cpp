/*
 * Turns a date pattern in Qt's letters into text in one pass. Each step measures the run of equal
 * letters at the current position, appends the field it stands for and moves on by the letters
 * used. The field helpers take the run by reference and cut it to what they consumed, so an
 * overlong run is read as several fields in a row. The values must have passed the validity check,
 * since the formatter indexes the name tables by month and weekday without testing them.
 */
#include "platform/date_time_pattern.h"

#include "platform/display_formats.h"

namespace lw {
namespace {

constexpr const char* kMonthNames[] = {"January", "February", "March", "April", "May", "June", "July",
    "August", "September", "October", "November", "December"};
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
    "Saturday"};

// Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table unchecked, so callers make sure it is 1 to 12 first.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// 0 for Sunday (Sakamoto's method).
int DayOfWeek(int year, int month, int day)
{
    // January and February count as part of the year before, which puts the leap day at the end of
    // the counted year. For 1 March 2024: 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 = 5, a
    // Friday.
    static constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3)
        --year;
    return (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
}

std::string Padded(int value, int width)
{
    std::string digits = std::to_string(value);
    // Pads only: 7 at width 2 becomes "07", while a value already wider keeps all its digits.
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::size_t RunLength(std::string_view pattern, std::size_t at)
{
    std::size_t end = at;
    while (end < pattern.size() && pattern[end] == pattern[at])
        ++end;
    return end - at;
}


// A numeric field of one or two letters: the value as is, or padded to two digits.
std::string NumberField(int value, std::size_t& run)
{
    // At most two letters are consumed. "HHH" at nine o'clock gives "09" from the first two and
    // "9" from the third, on the caller's next step.
    run = run >= 2 ? 2 : 1;
    return run == 2 ? Padded(value, 2) : std::to_string(value);
}

// Up to four letters: 1 and 2 as numbers, 3 an abbreviated name, 4 the full name.
std::string NumberOrNameField(int value, const char* name, std::size_t& run)
{
    if (run >= 4) {
        run = 4;
        return name;
    }
    // Cutting after three bytes works because the names are ASCII and none is shorter than "May".
    if (run == 3)
        return std::string(name, 3);
    return NumberField(value, run);
}

void TrimTrailingBlanks(std::string& text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
}

} // namespace

bool IsValidDateTime(const LocalDateTime& v)
{
    // The month's range is tested before DaysInMonth, which would otherwise index outside its
    // table.
    return v.year >= 1 && v.year <= 9999 && v.month >= 1 && v.month <= 12 && v.day >= 1
        && v.day <= DaysInMonth(v.year, v.month) && v.hour >= 0 && v.hour <= 23 && v.minute >= 0
        && v.minute <= 59 && v.second >= 0 && v.second <= 59;
}

std::string FormatDateTimePattern(std::string_view pattern, const LocalDateTime& value)
{
    // Looked up over the whole pattern beforehand, because the marker usually follows the hour it
    // affects.
    const bool twelveHour = hasAmPmMarker(pattern);
    std::string out;
    bool afterLeadingZone = false;  // blanks right after a zone that opened the text are dropped
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        std::size_t run = RunLength(pattern, i);
        if (c == '\'') {
            if (run >= 2) {  // '' is a quote character
                out += '\'';
                i += 2;
                continue;
            }
            // Copies text up to the closing quote, a doubled quote inside giving one quote
            // character. If no quote closes it, the rest of the pattern is literal and i ends past
            // the size, which ends the loop.
            std::size_t close = i + 1;
            for (; close < pattern.size(); ++close) {
                if (pattern[close] != '\'')
                    out += pattern[close];
                else if (close + 1 < pattern.size() && pattern[close + 1] == '\'')
                    out += '\'', ++close;
                else
                    break;
            }
            i = close + 1;
            afterLeadingZone = false;
            continue;
        }
        if (afterLeadingZone && c == ' ') {
            ++i;
            continue;
        }
        afterLeadingZone = false;
        switch (c) {
        case 'd':
            out += NumberOrNameField(value.day, kDayNames[DayOfWeek(value.year, value.month, value.day)], run);
            break;
        case 'M':
            out += NumberOrNameField(value.month, kMonthNames[value.month - 1], run);
            break;
        case 'y':
            if (run >= 4) {
                run = 4;
                out += Padded(value.year, 4);
            } else if (run >= 2) {
                run = 2;
                out += Padded(value.year % 100, 2);
            } else {
                // A single "y" is no field and stays as a letter, so "yyy" in 2024 gives "24y".
                out += c;
            }
            break;
        case 'h': {
            // Hours 0 and 12 both show as 12, and 13 as 1.
            const int hour12 = value.hour % 12 == 0 ? 12 : value.hour % 12;
            out += NumberField(twelveHour ? hour12 : value.hour, run);
            break;
        }
        case 'H': out += NumberField(value.hour, run); break;
        case 'm': out += NumberField(value.minute, run); break;
        case 's': out += NumberField(value.second, run); break;
        case 'z':  // the values carry no milliseconds
            if (run >= 3) {
                run = 3;
                out += "000";
            } else {
                out += '0';
            }
            break;
        case 'A':
        case 'a': {
            const bool upper = c == 'A';
            // RunLength counts equal letters and cannot see "AP" as a unit, so the next letter
            // decides whether one or two are consumed.
            run = (i + 1 < pattern.size() && (pattern[i + 1] == 'P' || pattern[i + 1] == 'p')) ? 2 : 1;
            const char* text = value.hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
            out += text;
            break;
        }
        case 't':
            // Blanks before the zone go at once. Those after it go only if nothing precedes the
            // zone: "t HH:mm" gives "14:05", while in "HH:mm t dd" one blank still parts time and
            // day.
            TrimTrailingBlanks(out);
            afterLeadingZone = out.empty();
            break;
        default:
            out += c;
            run = 1;
            break;
        }
        i += run;
    }
    TrimTrailingBlanks(out);
    return out;
}

} // namespace lw
