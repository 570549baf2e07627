/*
 * Feeds short RTF texts from memory to lw::readRtfInfo and compares the format, title, author and
 * page count it returns, then checks two inputs that must give no facts.
 */
#include <gtest/gtest.h>

#include "rtf_info.h"

namespace {

struct RtfCase {
    const char* name;
    std::string text;
    std::string title;
    std::string author;
    // Empty means that no page count may be reported, which is not the same as a count of 0.
    std::optional<std::int64_t> pages;
};

// What the fixture does not show: other code pages, characters beyond the basic plane, groups
// nested in a value, and values the file breaks off in.
TEST(RtfInfo, ReadsTheInformationGroup)
{
    const std::vector<RtfCase> cases = {
        {"code page 1251", "{\\rtf1\\ansi\\ansicpg1251{\\info{\\title \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}}}", "Привет", "", {}},
        {"surrogate pair", "{\\rtf1{\\info{\\title Smile \\u-10179?\\u-8704?}}}", "Smile \xF0\x9F\x98\x80", "", {}},
        {"no stand-in characters", "{\\rtf1{\\info{\\title \\uc0\\u233 t\\u233}}}", "\xC3\xA9t\xC3\xA9", "", {}},
        {"nested destination left out", "{\\rtf1{\\info{\\title A{\\*\\bkmkstart x}B}{\\author Me}{\\nofpages12}}}", "AB",
         "Me", 12},
        {"line breaks are no text", "{\\rtf1{\\info{\\title Two\r\nParts}}}", "TwoParts", "", {}},
        {"value cut off with the file", "{\\rtf1{\\info{\\author Whole}{\\title Half", "", "Whole", {}},
        {"no information group", "{\\rtf1\\ansi Text only.\\par}", "", "", {}},
        {"information group after text is still found", "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\info{\\title T}}}", "T", "", {}},
    };
    for (const RtfCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<lw::DocumentFacts> facts = lw::readRtfInfo(c.text);
        // Holds even without an information group: the facts then exist with empty texts.
        ASSERT_TRUE(facts.has_value());
        EXPECT_EQ(facts->Format, "rtf");
        EXPECT_EQ(facts->Title, c.title);
        EXPECT_EQ(facts->Author, c.author);
        EXPECT_EQ(facts->PageCount, c.pages);
    }
    // Breaks off before the "{\rtf" that opens every case above.
    EXPECT_EQ(lw::readRtfInfo("{\\rt"), std::nullopt);
    EXPECT_EQ(lw::readRtfInfo("plain text"), std::nullopt);
}

} // namespace
