#include "support/pinned_environment.h"

#include <QLocale>
#include <clocale>
#include <cstdlib>
#include <ctime>

namespace lw::test {

void pinTimeZoneAndLocale()
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // LC_ALL outranks the single categories and LANG; LANGUAGE would still choose the
    // language of translated messages, so it goes, and the categories go so that a child
    // that clears LC_ALL for a locale of its own gets nothing of the caller's.
    for (const char* category : {"LANGUAGE", "LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY",
                                 "LC_MESSAGES", "LC_PAPER", "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE",
                                 "LC_MEASUREMENT", "LC_IDENTIFICATION"})
        ::unsetenv(category);
    ::setenv("LANG", "C.UTF-8", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "");
    QLocale::setDefault(QLocale::c());
}

} // namespace lw::test
