#include "details/utf16_text.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf16ToUtf8, ConvertsEveryRangeAndReplacesUnpairedSurrogates)
{
    const struct {
        std::u16string in;
        std::string out;
    } cases[] = {
        {u"", ""},
        {u"Abc", "Abc"},
        {u"\u00FC\u00DF", "\xC3\xBC\xC3\x9F"},                     // two-byte forms
        {u"\u6587\uFFFF", "\xE6\x96\x87\xEF\xBF\xBF"},             // three-byte forms
        {u"\U0001F600\U0010FFFF", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"}, // pairs, up to the last one
        {{0xD83D}, "\xEF\xBF\xBD"},                                 // high surrogate at the end
        {{0xD83D, u'x'}, "\xEF\xBF\xBDx"},                          // high surrogate before a non-surrogate
        {{0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"},             // pair in the wrong order
        {{0xD83D, 0xD83D, 0xDE00}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"}, // lone high, then a pair
    };
    for (const auto& c : cases)
        EXPECT_EQ(lw::utf16ToUtf8(c.in), c.out);
}

} // namespace
