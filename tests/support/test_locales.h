#pragma once

#include "platform/locale_info.h"

namespace lw::test {

// A US-English locale pinned for tests: month first, 12-hour clock, "," groups.
LocaleInfo usLocale();
// Day first, 24-hour clock, "." groups.
LocaleInfo germanLocale();

} // namespace lw::test
