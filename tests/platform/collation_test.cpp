#include <gtest/gtest.h>

#include <unicode/ucol.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/collation.h"

namespace {

int sign(int value) { return (value > 0) - (value < 0); }

// Keys compared as bytes order texts as the collator compares them straight from UTF-8:
// plain ASCII, ASCII running into other characters (the ASCII part must not be lost),
// invalid bytes, and a long text after a short one.
TEST(Collation, KeysOrderAsTheCollatorComparesTheTexts)
{
    const std::vector<std::string> texts = {"", "a", "A", "ab", "a-b", "a b", "abc\xc3\xa9", "abce", "ABC\xc3\xa9",
                                            "\xc3\xa9", "e", "z", "a\xff", "a\xef\xbf\xbd", std::string(300, 'q') + "\xc3\xa4",
                                            std::string(300, 'q') + "a", "\xe5\x86\x99\xe7\x9c\x9f", "x1"};
    for (const auto caseRule : {lw::Collation::Case::Sensitive, lw::Collation::Case::Ignored}) {
        const lw::Collation collation("de_DE", caseRule);
        UErrorCode status = U_ZERO_ERROR;
        UCollator* reference = ucol_open("de_DE", &status);
        ASSERT_TRUE(U_SUCCESS(status));
        ucol_setStrength(reference, caseRule == lw::Collation::Case::Ignored ? UCOL_SECONDARY : UCOL_TERTIARY);
        for (const std::string& a : texts) {
            for (const std::string& b : texts) {
                const std::string keyA = collation.sortKey(a);
                const std::string keyB = collation.sortKey(b);
                status = U_ZERO_ERROR;
                const int expected = ucol_strcollUTF8(reference, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                      static_cast<int32_t>(b.size()), &status);
                EXPECT_EQ(sign(keyA.compare(keyB)), expected) << a << " / " << b;
            }
        }
        ucol_close(reference);
    }
}

} // namespace
