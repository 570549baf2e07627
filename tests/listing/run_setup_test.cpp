/*
 * Checks how text typed for a run is interpreted: exclude lists are cut into tokens, and date
 * boxes are turned into comparable numbers or back into text.
 */
#include <gtest/gtest.h>

#include "listing/run_setup.h"

namespace {

TEST(ExcludeTokens, CutAtSemicolonsOutsideQuotesWithoutTrimming)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(lw::cutExcludeTokens("*.tmp; *.bak"), (V {"*.tmp", " *.bak"}));
    // A semicolon at the end adds no empty token, while leading and doubled ones do, as the next
    // line shows.
    EXPECT_EQ(lw::cutExcludeTokens("*.tmp;"), (V {"*.tmp"}));
    EXPECT_EQ(lw::cutExcludeTokens(";a;;b"), (V {"", "a", "", "b"}));
    EXPECT_EQ(lw::cutExcludeTokens("\"a;b\";c"), (V {"\"a;b\"", "c"}));
}

TEST(DateBox, ParsesInThePatternOrderAndTreatsBlankBoxesAsNoBound)
{
    // The number is year * 10000 + month * 100 + day, so dates compare in calendar order.
    EXPECT_EQ(lw::parseDateBox("03/14/2024", "mm/dd/yyyy"), 20240314);
    EXPECT_EQ(lw::parseDateBox("14/03/2024", "dd/mm/yyyy"), 20240314);
    EXPECT_EQ(lw::parseDateBox("2024/03/14", "yyyy/mm/dd"), 20240314);
    EXPECT_EQ(lw::parseDateBox("  /  /    ", "mm/dd/yyyy"), std::nullopt);
    // An impossible date gives nullopt just like a blank box; dateBoxIsBlank is what tells the two
    // apart.
    EXPECT_EQ(lw::parseDateBox("02/30/2024", "mm/dd/yyyy"), std::nullopt);
    EXPECT_EQ(lw::parseDateBox("02/29/2023", "mm/dd/yyyy"), std::nullopt);
    EXPECT_TRUE(lw::dateBoxIsBlank("  /  /    "));
    EXPECT_FALSE(lw::dateBoxIsBlank("03/14/2024"));
    EXPECT_EQ(lw::dateBoxText(2024, 3, 4, "dd/mm/yyyy"), "04/03/2024");
}

} // namespace
