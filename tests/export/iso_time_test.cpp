/*
 * Checks the text lw::IsoTimeFormatter makes from times: local time with its UTC offset, and
 * nanoseconds as one decimal integer. The first two tests depend on the process-wide TZ setting,
 * so they put a ZoneFor in place before they build a formatter. The nanosecond test calls a static
 * function and needs no zone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "export/iso_time.h"

namespace {

// Sets a zone for one test and puts the old one back.
class ZoneFor {
public:
    explicit ZoneFor(const char* zone)
    {
        // The value is copied at once, since setenv below may overwrite or free the text that
        // getenv points to.
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneFor()
    {
        if (old_.empty())
            ::unsetenv("TZ");
        else
            ::setenv("TZ", old_.c_str(), 1);
        ::tzset();
    }

private:
    std::string old_;
};

TEST(IsoTime, LocalTimeWithTheOffsetOfThatDay)
{
    const ZoneFor zone("EST5EDT,M3.2.0,M11.1.0");
    const std::pair<std::time_t, const char*> cases[] = {
        {1700000000, "2023-11-14T17:13:20-05:00"}, // winter
        {1690000000, "2023-07-22T00:26:40-04:00"}, // summer
        {0, "1969-12-31T19:00:00-05:00"},
        {-315619200, "1959-12-31T19:00:00-05:00"},
        {4102444800, "2099-12-31T19:00:00-05:00"},
    };
    lw::IsoTimeFormatter formatter;
    for (const auto& [seconds, text] : cases) {
        std::string out;
        ASSERT_TRUE(formatter.appendIso(out, seconds));
        EXPECT_EQ(out, text) << seconds;
    }
}

TEST(IsoTime, AnOffsetOfNoWholeMinuteIsWrittenInUtc)
{
    // POSIX counts offsets westward, so this zone lies 19 min 32 s east of UTC. An ISO offset of
    // hours and minutes cannot hold the 32 seconds.
    const ZoneFor zone("<LMT>-0:19:32");
    lw::IsoTimeFormatter formatter;
    std::string out;
    ASSERT_TRUE(formatter.appendIso(out, 0));
    EXPECT_EQ(out, "1970-01-01T00:00:00Z");
}

TEST(IsoTime, NanosecondsAreExactBeyondSixtyFourBits)
{
    // The value is seconds times 10^9 plus the nanosecond part, also before 1970: {-2, 5} is
    // -2000000000 + 5 = -1999999995.
    const std::pair<lw::FileTime, const char*> cases[] = {
        {{1700000000, 123456789}, "1700000000123456789"},
        {{0, 0}, "0"},
        {{-1, 999999999}, "-1"},
        {{-2, 5}, "-1999999995"},
        {{32503680000, 1}, "32503680000000000001"}, // year 3000: past what int64 nanoseconds hold
    };
    for (const auto& [time, text] : cases) {
        std::string out;
        lw::IsoTimeFormatter::appendNanoseconds(out, time);
        EXPECT_EQ(out, text);
    }
}

} // namespace
