#pragma once

#include <string>

#include "platform/locale_info.h"

namespace lw::test {

// A US-English locale pinned for tests: month first, 12-hour clock, "," groups.
LocaleInfo usLocale();
// Day first, 24-hour clock, "." groups.
LocaleInfo germanLocale();

// What the C library calls `error` under the locale `name` ("de_DE.UTF-8"), from the C
// library itself: its English where that locale is not installed.
std::string systemErrorText(int error, const char* name);

} // namespace lw::test
