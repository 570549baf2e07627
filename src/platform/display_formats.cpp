/*
 * Picks a listing's date and time patterns from the locale and turns such a pattern into text. The
 * date order comes from the first letter of the locale's short-date pattern, the clock from its
 * time pattern. The DateTimePattern constructor splits a pattern into pieces with the locale's
 * separators already filled in, and appendTo walks those pieces for each value, so one parse
 * serves many dates.
 */
#include "platform/display_formats.h"

#include <cctype>

namespace lw {
namespace {

} // namespace

// A time pattern without a marker is a 24-hour pattern even when its hour is a lower-case "h".
bool hasAmPmMarker(std::string_view pattern)
{
    bool quoted = false;
    for (char c : pattern) {
        // A doubled quote flips the state twice and so leaves it as it was.
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && (c == 'a' || c == 'A'))
            return true;
    }
    return false;
}

namespace {

void appendTwoDigits(std::string& out, int value)
{
    // The % 10 keeps the tens to one digit. A year is written as two halves, 2024 as 20 and 24.
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

} // namespace

DisplayFormats chooseDisplayFormats(const LocaleInfo& locale)
{
    // The cast to unsigned char matters: toupper is undefined for a negative char, which a
    // non-ASCII first byte can be.
    const char first = locale.shortDatePattern.empty()
        ? 'Y'
        : static_cast<char>(std::toupper(static_cast<unsigned char>(locale.shortDatePattern[0])));
    DisplayFormats formats;
    switch (first) {
    case 'M':
        formats.dateTimeFormat = "mm/dd/yyyy  h:mm";
        break;
    case 'D':
        formats.dateTimeFormat = "dd/mm/yyyy  h:mm";
        break;
    default:
        // Year first, and the fallback for patterns that begin with anything else: the
        // one order nobody misreads.
        formats.dateTimeFormat = "yyyy/mm/dd  h:mm";
        break;
    }
    const std::string& time = locale.longTimePattern;
    // Both conditions are needed: "h:mm AP" adds the marker, while "HH:mm" and an "h:mm" without a
    // marker stay on the 24-hour clock.
    if (!time.empty() && time[0] == 'h' && hasAmPmMarker(time))
        formats.dateTimeFormat += "am/pm";
    // Each of the three date parts above is exactly ten characters long; a date pattern of another
    // length would break this cut.
    formats.dateFormat = formats.dateTimeFormat.substr(0, 10);
    return formats;
}

DateTimePattern::DateTimePattern(const std::string& pattern, const LocaleInfo& locale)
{
    bool lastFieldWasHour = false;
    // Neighbouring literals are merged, so the two blanks between date and time make one piece.
    auto addLiteral = [this](const std::string& text) {
        if (!pieces_.empty() && pieces_.back().field == Field::Literal)
            pieces_.back().literal += text;
        else
            pieces_.push_back({Field::Literal, text});
    };
    auto addField = [&](Field field) {
        pieces_.push_back({field, {}});
        // Only fields change this, not literals, so the ":" in "h:mm" does not hide the hour. In
        // "mm/dd/yyyy  h:mm" the first "mm" is therefore the month and the second the minute.
        lastFieldWasHour = field == Field::Hour;
    };
    for (std::size_t i = 0; i < pattern.size();) {
        auto startsWith = [&](const char* token) { return pattern.compare(i, std::char_traits<char>::length(token), token) == 0; };
        if (startsWith("yyyy")) {
            addField(Field::Year);
            i += 4;
        } else if (startsWith("am/pm")) {
            // Matched as a whole token, or its "/" would be replaced by the date separator.
            addField(Field::AmPm);
            // Applies to the whole pattern, so an hour parsed before the marker is shown on the
            // 12-hour clock as well.
            twelveHour_ = true;
            i += 5;
        } else if (startsWith("mm")) {
            addField(lastFieldWasHour ? Field::Minute : Field::Month);
            i += 2;
        } else if (startsWith("dd")) {
            addField(Field::Day);
            i += 2;
        } else if (pattern[i] == 'h') {
            addField(Field::Hour);
            i += 1;
        } else if (pattern[i] == '/') {
            addLiteral(locale.dateSeparator);
            i += 1;
        } else if (pattern[i] == ':') {
            addLiteral(locale.timeSeparator);
            i += 1;
        } else {
            addLiteral(std::string(1, pattern[i]));
            i += 1;
        }
    }
}

void DateTimePattern::appendTo(std::string& out, const LocalDateTime& time) const
{
    for (const Piece& piece : pieces_) {
        switch (piece.field) {
        case Field::Literal:
            out += piece.literal;
            break;
        case Field::Year:
            appendTwoDigits(out, time.year / 100);
            appendTwoDigits(out, time.year % 100);
            break;
        case Field::Month:
            appendTwoDigits(out, time.month);
            break;
        case Field::Day:
            appendTwoDigits(out, time.day);
            break;
        case Field::Minute:
            appendTwoDigits(out, time.minute);
            break;
        case Field::Hour: {
            int hour = time.hour;
            // Midnight and noon both give 12; 13 gives 1.
            if (twelveHour_) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += std::to_string(hour);
            break;
        }
        case Field::AmPm:
            out += time.hour < 12 ? "am" : "pm";
            break;
        }
    }
}

std::string DateTimePattern::format(const LocalDateTime& time) const
{
    std::string out;
    appendTo(out, time);
    return out;
}

} // namespace lw
