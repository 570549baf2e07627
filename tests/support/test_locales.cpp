/*
 * Supplies fixed US and German locale descriptions, independent of the locales installed, and
 * looks up system error texts in a named locale.
 */
#include "support/test_locales.h"

#include <clocale>
#include <cstring>
#include <locale.h>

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
    return LocaleInfo {.shortDatePattern = "dd.MM.yy",
                       .longTimePattern = "HH:mm:ss",
                       .dateSeparator = ".",
                       .timeSeparator = ":",
                       .thousandsSeparator = ".",
                       .collationLocale = "de_DE"};
}

std::string systemErrorText(int error, const char* name)
{
    // LC_CTYPE goes along with LC_MESSAGES because it decides the character encoding the message
    // is delivered in.
    const locale_t chosen = ::newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
    if (chosen == static_cast<locale_t>(nullptr))
        return std::strerror(error);
    // The text is copied before the locale is freed, since the returned pointer may not outlive
    // it.
    std::string text = ::strerror_l(error, chosen);
    ::freelocale(chosen);
    return text;
}

} // namespace lw::test
