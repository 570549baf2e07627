#pragma once

#include <ctime>
#include <optional>

namespace lw {

// A local calendar time at the precision of the DOS date-time form: two-second steps,
// years 1980 to 2107. Listings show and sort file times in this form.
struct LocalDateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // yyyymmdd as one number, for whole-day comparisons.
    int dayNumber() const { return year * 10000 + month * 100 + day; }
    // All zero: no time, or one without a DOS form.
    bool isZero() const { return year == 0; }
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// Converts a file time to local time in DOS form; empty when it has no DOS form.
std::optional<LocalDateTime> toLocalDosTime(std::time_t seconds);

// The local calendar day (yyyymmdd) of a file time, without the DOS range limit.
std::optional<int> localDayNumber(std::time_t seconds);

LocalDateTime currentLocalTime();

} // namespace lw
