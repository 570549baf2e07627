#include <gtest/gtest.h>

#include "support/pinned_environment.h"

// The main of every test program: the time zone and locale are pinned before GoogleTest or
// any test runs, so a run from a German or Japanese desktop sees what the tests expect.
int main(int argc, char** argv)
{
    lw::test::pinTimeZoneAndLocale();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
