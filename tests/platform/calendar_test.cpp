/*
 * Checks the calendar rules on plain numbers: which dates exist, which times of day complete them,
 * and which weekday a date falls on. The cases sit on both sides of each limit.
 */
#include "platform/calendar.h"

#include <gtest/gtest.h>

namespace {

TEST(Calendar, KnowsMonthLengthsAndTheLeapYearRules)
{
    // The last two cases use 257, whose low byte is 1: stored in one byte before the check, it
    // would pass as January or as the first of the month.
    const struct {
        int year, month, day;
        bool real;
    } cases[] = {
        {2024, 2, 29, true},  {2023, 2, 29, false}, // every fourth year
        {1900, 2, 29, false}, {2000, 2, 29, true},  // but not a century, unless a fourth one
        {2024, 4, 31, false}, {2024, 12, 31, true}, {2024, 1, 32, false},
        {2024, 13, 1, false}, {2024, 0, 1, false},  {2024, 1, 0, false},
        {1, 1, 1, true},      {0, 1, 1, false},     {9999, 12, 31, true}, {10000, 1, 1, false},
        {2024, 256 + 1, 1, false}, {2024, 1, 256 + 1, false}, // no wrap through a one-byte field
    };
    for (const auto& c : cases)
        EXPECT_EQ(lw::isCalendarDate(c.year, c.month, c.day), c.real) << c.year << "-" << c.month << "-" << c.day;
}

TEST(Calendar, ValidDateTimeAlsoNeedsATimeOfDay)
{
    EXPECT_TRUE(lw::isValidDateTime({2005, 7, 14, 23, 59, 59}));
    EXPECT_FALSE(lw::isValidDateTime({2005, 7, 14, 24, 0, 0}));
    EXPECT_FALSE(lw::isValidDateTime({2005, 7, 14, 12, 60, 0}));
    EXPECT_FALSE(lw::isValidDateTime({2005, 7, 14, 12, 0, -1}));
    // The time is fine here, so only the date check can reject it.
    EXPECT_FALSE(lw::isValidDateTime({2005, 2, 30, 12, 0, 0}));
}

TEST(Calendar, DayOfWeekCountsFromSunday)
{
    // Results run from 0 for Sunday to 6 for Saturday.
    EXPECT_EQ(lw::dayOfWeek(2005, 7, 14), 4u); // a Thursday
    EXPECT_EQ(lw::dayOfWeek(2000, 1, 1), 6u);  // a Saturday
    EXPECT_EQ(lw::dayOfWeek(2024, 3, 3), 0u);  // a Sunday
}

} // namespace
