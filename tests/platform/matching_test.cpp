#include <gtest/gtest.h>

#include "listing/run_setup.h"
#include "platform/file_search.h"
#include "platform/wildcard_mask.h"

namespace {

struct MaskCase {
    const char* mask;
    const char* name;
    bool matches;
};

TEST(WildcardMask, FollowsTheDirectorySearchRules)
{
    const MaskCase cases[] = {
        {"*.*", "Makefile", true},   {"*.*", ".profile", true},      {"*", "a.b", true},
        {"*.txt", "NOTES.TXT", true}, {"*.txt", "notes.txt.bak", false}, {"*.txt", "txt", false},
        {"a?c", "abc", true},         {"a?c", "ac", false},          {"a?c", "aäc", true},
        {"report*.*", "report", true}, {"*.", "README", true},       {"*.", "read.me", false},
        {"ÄPFEL*", "äpfel.txt", true}, {"*.mp3", "x.MP3", true},      {"", "x", false},
        {"*b*c", "abxbc", true},       {"*b*c", "abxbd", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lw::WildcardMask(c.mask).matches(c.name), c.matches) << c.mask << " vs " << c.name;
}

TEST(WildcardMask, StrayBytesMatchOnlyThemselves)
{
    EXPECT_TRUE(lw::WildcardMask("a?b").matches("a\xff" "b"));
    EXPECT_TRUE(lw::WildcardMask("a\xff*").matches("a\xff" "xyz"));
    EXPECT_FALSE(lw::WildcardMask("a\xfe*").matches("a\xff" "xyz"));
}

TEST(IncludeMasks, SplitAtSemicolonsTrimmedWithEmptyPartsDropped)
{
    const auto masks = lw::parseIncludeMasks(" *.txt ;; *.doc;");
    ASSERT_EQ(masks.size(), 2u);
    EXPECT_TRUE(masks[0].matches("a.txt"));
    EXPECT_TRUE(masks[1].matches("a.doc"));
    EXPECT_TRUE(lw::parseIncludeMasks("").empty());
}

TEST(ExcludeTokens, CutAtSemicolonsOutsideQuotesWithoutTrimming)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(lw::cutExcludeTokens("*.tmp; *.bak"), (V {"*.tmp", " *.bak"}));
    EXPECT_EQ(lw::cutExcludeTokens("*.tmp;"), (V {"*.tmp"}));
    EXPECT_EQ(lw::cutExcludeTokens(";a;;b"), (V {"", "a", "", "b"}));
    EXPECT_EQ(lw::cutExcludeTokens("\"a;b\";c"), (V {"\"a;b\"", "c"}));
}

TEST(DateBox, ParsesInThePatternOrderAndTreatsBlankBoxesAsNoBound)
{
    EXPECT_EQ(lw::parseDateBox("03/14/2024", "mm/dd/yyyy"), 20240314);
    EXPECT_EQ(lw::parseDateBox("14/03/2024", "dd/mm/yyyy"), 20240314);
    EXPECT_EQ(lw::parseDateBox("2024/03/14", "yyyy/mm/dd"), 20240314);
    EXPECT_EQ(lw::parseDateBox("  /  /    ", "mm/dd/yyyy"), std::nullopt);
    EXPECT_EQ(lw::parseDateBox("02/30/2024", "mm/dd/yyyy"), std::nullopt);
    EXPECT_EQ(lw::parseDateBox("02/29/2023", "mm/dd/yyyy"), std::nullopt);
    EXPECT_TRUE(lw::dateBoxIsBlank("  /  /    "));
    EXPECT_FALSE(lw::dateBoxIsBlank("03/14/2024"));
    EXPECT_EQ(lw::dateBoxText(2024, 3, 4, "dd/mm/yyyy"), "04/03/2024");
}

} // namespace
