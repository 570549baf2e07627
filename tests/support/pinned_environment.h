#pragma once

namespace lw::test {

// Pins the time zone and locale every test of a program was written for, before anything in
// the process (Qt, ICU, the C library) has read them: TZ=UTC and C.UTF-8 for every locale
// category, also for the programs a test starts, whatever the desktop that runs the suite
// uses. A test that means another locale or zone sets it for itself.
void pinTimeZoneAndLocale();

} // namespace lw::test
