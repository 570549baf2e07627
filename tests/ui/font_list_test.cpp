#include <gtest/gtest.h>

#include <QSet>

#include "support/window_support.h"
#include "ui/font_list.h"

namespace {

TEST(FontList, EachFamilyOnceWithoutItsMakersTag)
{
    EXPECT_EQ(lw::familiesOnce({"Z059 [urw]", "C059 [UKWN]", "arial", "C059 [urw]", "Nimbus Sans [UKWN]", "B612"}),
              QStringList({"arial", "B612", "C059", "Nimbus Sans", "Z059"}));
    lw::test::testApplication();
    const QStringList installed = lw::listingFontFamilies();
    EXPECT_EQ(QSet<QString>(installed.begin(), installed.end()).size(), installed.size());
}

TEST(FontList, TheThirdFontIsTakenUnlessItCannotShowLatinLetters)
{
    const QStringList families = {"B612", "C059", "D050000L", "Nimbus Sans", "Standard Symbols PS"};
    const QSet<QString> symbolFonts = {"D050000L", "Standard Symbols PS", "Dingbats"};
    const auto showsLatin = [&](const QString& family) { return !symbolFonts.contains(family); };
    struct Case {
        QStringList families;
        int expected;
    } cases[] = {
        {families, 0},                                            // the first that can, not the next
        {{"D050000L", "Standard Symbols PS", "Dingbats", "C059"}, 3}, // the first that can, wherever it is
        {{"B612", "C059", "Nimbus Sans", "D050000L"}, 2},           // the third can: taken as always
        {{"D050000L", "Standard Symbols PS", "Dingbats"}, 2},       // none can: the third after all
        {{"B612", "C059"}, -1},                                      // no third font
    };
    for (const Case& c : cases)
        EXPECT_EQ(lw::fallbackFontIndex(c.families, showsLatin), c.expected) << c.families.join(", ").toStdString();
}

} // namespace
