/*
 * Checks file name matching by wildcard mask, first one mask against one name, then a
 * semicolon-separated list parsed into several masks. Matching works on characters and ignores
 * case, also outside ASCII.
 */
#include <gtest/gtest.h>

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
    // A final ".*" also accepts a name without a dot, and "*." accepts only such names. "ä" is two
    // bytes in UTF-8, yet a single "?" covers it.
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
    // Replacing invalid bytes with one common substitute character would make these two equal.
    EXPECT_FALSE(lw::WildcardMask("a\xfe*").matches("a\xff" "xyz"));
}

TEST(IncludeMasks, SplitAtSemicolonsTrimmedWithEmptyPartsDropped)
{
    const auto masks = lw::parseIncludeMasks(" *.txt ;; *.doc;");
    // Stops the test before the indexing below if the count is wrong.
    ASSERT_EQ(masks.size(), 2u);
    EXPECT_TRUE(masks[0].matches("a.txt"));
    EXPECT_TRUE(masks[1].matches("a.doc"));
    EXPECT_TRUE(lw::parseIncludeMasks("").empty());
}

} // namespace
