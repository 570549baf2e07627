#include "details/picture/exif_date_text.h"

#include <cctype>

#include "platform/calendar.h"
#include "platform/locale_date_format.h"

namespace lw {
namespace {

// The piece at 1-based `position` of `length` digits; no value unless every character is a digit.
std::optional<int> digitsAt(std::string_view text, std::size_t position, std::size_t length)
{
    if (text.size() < position - 1 + length)
        return std::nullopt;
    int value = 0;
    for (std::size_t i = position - 1; i < position - 1 + length; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

void replaceFirstIgnoringCase(std::string& text, std::string_view find, std::string_view replacement)
{
    for (std::size_t at = 0; at + find.size() <= text.size(); ++at) {
        bool same = true;
        for (std::size_t k = 0; k < find.size() && same; ++k)
            same = std::toupper(static_cast<unsigned char>(text[at + k]))
                == std::toupper(static_cast<unsigned char>(find[k]));
        if (same) {
            text.replace(at, find.size(), replacement);
            return;
        }
    }
}

// The short date pattern with a four-digit year where it writes two ("M/d/yy" of US English):
// the listings' own dates carry four digits, and a picture of 1905 must not read as 2005.
// Letters in quotes are text and stay.
std::string withFourDigitYear(std::string_view pattern)
{
    std::string widened;
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\'')
            quoted = !quoted;
        std::size_t run = 1;
        while (!quoted && c == 'y' && i + run < pattern.size() && pattern[i + run] == 'y')
            ++run;
        widened.append(run == 2 ? 4 : run, c);
        i += run - 1;
    }
    return widened;
}

} // namespace

std::optional<std::string> formatExifDateText(std::string_view dateTimeOriginal, const LocaleInfo& locale)
{
    // Positions are fixed by the EXIF format "YYYY:MM:DD HH:MM:SS"; the separators are not checked.
    const auto year = digitsAt(dateTimeOriginal, 1, 4);
    const auto month = digitsAt(dateTimeOriginal, 6, 2);
    const auto day = digitsAt(dateTimeOriginal, 9, 2);
    const auto hour = digitsAt(dateTimeOriginal, 12, 2);
    const auto minute = digitsAt(dateTimeOriginal, 15, 2);
    const auto second = digitsAt(dateTimeOriginal, 18, 2);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    const LocalDateTime value{*year, *month, *day, *hour, *minute, *second};
    if (!isValidDateTime(value))
        return std::nullopt;

    std::string text = formatLocaleDateTime(withFourDigitYear(locale.shortDatePattern), value);
    if (value.hour != 0 || value.minute != 0 || value.second != 0)
        text += ' ' + formatLocaleDateTime(locale.longTimePattern, value);
    replaceFirstIgnoringCase(text, " AM", "am");
    replaceFirstIgnoringCase(text, " PM", "pm");
    return text;
}

} // namespace lw
