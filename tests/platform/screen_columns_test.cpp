#include <gtest/gtest.h>

#include "platform/screen_columns.h"

namespace {

// Columns as a terminal takes them, and a cut that never splits a character nor strands a
// combining mark from its letter.
TEST(ScreenColumns, WideCharactersTakeTwoAndMarksNone)
{
    const struct {
        const char* text;
        std::size_t columns;
        std::size_t fit;        // columns allowed for the cut
        const char* leading;    // what fits in them
    } cases[] = {
        {"plain", 5, 3, "pla"},
        {"写真.txt", 8, 3, "写"},               // CJK: two each; the second would reach column 4
        {"ｆｕｌｌ", 8, 5, "ｆｕ"},             // full-width forms
        {"e\xCC\x81t\xC3\xA9", 3, 1, "e\xCC\x81"}, // a combining acute takes none and stays with its e
        {"a\xE2\x80\x8B" "b", 2, 1, "a\xE2\x80\x8B"}, // a zero-width space
        {"\xED\x95\x9C\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB", 4, 2, "\xED\x95\x9C"}, // a syllable, then one in jamo
        {"smile \xF0\x9F\x98\x80!", 9, 7, "smile "},
        {"caf\xE9", 4, 4, "caf\xE9"},           // a stray byte shows as one mark
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lw::screenColumns(c.text), c.columns) << c.text;
        EXPECT_EQ(lw::leadingScreenColumns(c.text, c.fit), c.leading) << c.text;
    }
}

} // namespace
