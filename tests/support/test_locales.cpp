/*
 * Pins two locales field by field, so that dates, times and digit groups expected in tests do not
 * depend on the machine's settings.
 */
#include "support/test_locales.h"

namespace lw::test {

LocaleInfo usLocale()
{
    return LocaleInfo {.shortDatePattern = "M/d/yy",
                       .longTimePattern = "h:mm:ss AP",
                       .dateSeparator = "/",
                       .timeSeparator = ":",
                       .thousandsSeparator = ",",
                       .collationLocale = "en_US"};
}

LocaleInfo germanLocale()
{
    // Dates and digit groups share ".", unlike the US locale's "/" and ",".
    return LocaleInfo {.shortDatePattern = "dd.MM.yy",
                       .longTimePattern = "HH:mm:ss",
                       .dateSeparator = ".",
                       .timeSeparator = ":",
                       .thousandsSeparator = ".",
                       .collationLocale = "de_DE"};
}

} // namespace lw::test
