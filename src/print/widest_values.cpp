#include "print/widest_values.h"

#include <algorithm>

#include "platform/display_formats.h"

namespace lw {
namespace {

char widestDigit(Canvas& canvas)
{
    char widest = '0';
    int width = canvas.textWidth("0");
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (const int w = canvas.textWidth(std::string(1, digit)); w > width) {
            widest = digit;
            width = w;
        }
    }
    return widest;
}

} // namespace

std::string widestNumberText(Canvas& canvas, int digits, const std::string& thousandsSeparator)
{
    const char digit = widestDigit(canvas);
    std::string text;
    // Counts the digits left, so groups form from the right: 7 digits split as 1, 3 and 3, with no
    // separator at the end.
    for (int i = digits; i > 0; --i) {
        text += digit;
        if (i > 1 && (i - 1) % 3 == 0)
            text += thousandsSeparator;
    }
    return text;
}

int widestDateWidth(Canvas& canvas, const std::string& dateTimePattern, const LocaleInfo& locale)
{
    const DateTimePattern pattern(dateTimePattern, locale);
    const char digit = widestDigit(canvas);
    int width = canvas.textWidth("N/A");
    for (const int hour : {10, 22}) {
        // Month, day, hour, minute and second all have two digits here, and hours 10 and 22 cover
        // both halves of the day.
        std::string text = pattern.format(LocalDateTime {2000, 12, 28, hour, 58, 58});
        std::replace_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }, digit);
        width = std::max(width, canvas.textWidth(text));
    }
    return width;
}

} // namespace lw
