/*
 * Walks the pattern from left to right, turning each run of equal letters into a field and copying
 * quoted text and other characters as they are. The field helpers take the run length by reference
 * and cut it to the letters they used, and the loop then advances by that amount. Leftover letters
 * therefore start a new field.
 */
#include "platform/locale_date_format.h"

#include "platform/calendar.h"
#include "platform/display_formats.h"
#include "platform/text_layout.h"

namespace lw {
namespace {

constexpr const char* kMonthNames[] = {"January", "February", "March", "April", "May", "June", "July",
    "August", "September", "October", "November", "December"};
// Indexed by the result of dayOfWeek, so the order must follow its numbering.
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
    "Saturday"};

std::string padded(int value, int width)
{
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

// `at` must lie inside the pattern; the result is then at least 1, which keeps the main loop
// moving.
std::size_t runLength(std::string_view pattern, std::size_t at)
{
    std::size_t end = at;
    while (end < pattern.size() && pattern[end] == pattern[at])
        ++end;
    return end - at;
}

// A numeric field of one or two letters: the value as is, or padded to two digits.
std::string numberField(int value, std::size_t& run)
{
    // With "HHH" and hour 7, the first two letters give "07" and the third gives "7".
    run = run >= 2 ? 2 : 1;
    return run == 2 ? padded(value, 2) : std::to_string(value);
}

// Up to four letters: 1 and 2 as numbers, 3 an abbreviated name, 4 the full name.
std::string numberOrNameField(int value, const char* name, std::size_t& run)
{
    if (run >= 4) {
        run = 4;
        return name;
    }
    // Three letters exist in every name; the shortest is "May".
    if (run == 3)
        return std::string(name, 3);
    return numberField(value, run);
}

void trimTrailingBlanksOf(std::string& text) { text.resize(trimTrailingBlanks(text).size()); }

} // namespace

std::string formatLocaleDateTime(std::string_view pattern, const LocalDateTime& value)
{
    // Looked up over the whole pattern beforehand, because an "h" usually stands before the marker
    // that changes its meaning.
    const bool twelveHour = hasAmPmMarker(pattern);
    std::string out;
    bool afterLeadingZone = false;  // blanks right after a zone that opened the text are dropped
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        std::size_t run = runLength(pattern, i);
        if (c == '\'') {
            if (run >= 2) {  // '' is a quote character
                out += '\'';
                i += 2;
                continue;
            }
            // Inside quotes a doubled quote stands for one: 'o''clock' gives o'clock. A missing
            // closing quote takes the rest of the pattern as text, and `i` then passes the end and
            // stops the loop.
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
            // The weekday is computed even for a numeric day, so the date must be valid whichever
            // form is asked for.
            out += numberOrNameField(value.day, kDayNames[dayOfWeek(value.year, value.month, value.day)], run);
            break;
        case 'M':
            out += numberOrNameField(value.month, kMonthNames[value.month - 1], run);
            break;
        // For 2005, "yyyy" gives "2005" and "yy" gives "05". A single "y" is no field and is
        // copied, so "yyy" gives "05y".
        case 'y':
            if (run >= 4) {
                run = 4;
                out += padded(value.year, 4);
            } else if (run >= 2) {
                run = 2;
                out += padded(value.year % 100, 2);
            } else {
                out += c;
            }
            break;
        case 'h': {
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            const int hour12 = value.hour % 12 == 0 ? 12 : value.hour % 12;
            out += numberField(twelveHour ? hour12 : value.hour, run);
            break;
        }
        case 'H': out += numberField(value.hour, run); break;
        case 'm': out += numberField(value.minute, run); break;
        case 's': out += numberField(value.second, run); break;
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
            // The first letter alone decides the case of the output; a following P or p is only
            // consumed.
            run = (i + 1 < pattern.size() && (pattern[i + 1] == 'P' || pattern[i + 1] == 'p')) ? 2 : 1;
            const char* text = value.hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
            out += text;
            break;
        }
        // Blanks before the zone go here, those after it only if nothing precedes it: "HH:mm t"
        // and "t HH:mm" both give just the time.
        case 't':
            trimTrailingBlanksOf(out);
            afterLeadingZone = out.empty();
            break;
        default:
            out += c;
            // One byte at a time, so repeated separators and multi-byte UTF-8 characters come
            // through unchanged.
            run = 1;
            break;
        }
        i += run;
    }
    trimTrailingBlanksOf(out);
    return out;
}

} // namespace lw
