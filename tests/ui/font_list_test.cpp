/*
 * Checks how font families are listed and which entry stands for a wanted family. Tagged names
 * must collapse to one plain name each, and the index looked up must lead to the family that
 * listingFamily gives.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "print/listing_family.h"
#include "support/window_support.h"
#include "ui/widgets/font_list.h"

namespace {

TEST(FontList, EachFamilyOnceWithoutItsMakersTag)
{
    // Both C059 entries lose their tag and become one, so six names give five; arial comes before
    // B612 because case doesn't count in the order.
    EXPECT_EQ(lw::familiesOnce({"Z059 [urw]", "C059 [UKWN]", "arial", "C059 [urw]", "Nimbus Sans [UKWN]", "B612"}),
              QStringList({"arial", "B612", "C059", "Nimbus Sans", "Z059"}));
    lw::test::testApplication();
    const QStringList installed = lw::listingFontFamilies();
    EXPECT_EQ(QSet<QString>(installed.begin(), installed.end()).size(), installed.size());
}

// The box shows the family the pages are drawn in: the chosen one when it is listed under
// that very name, else its replacement.
TEST(FontList, TheBoxShowsTheFamilyThePagesUse)
{
    lw::test::testApplication();
    const QStringList families = lw::listingFontFamilies();
    ASSERT_TRUE(families.contains("DejaVu Sans"));
    EXPECT_EQ(families.value(lw::shownFamilyIndex(families, "DejaVu Sans")), "DejaVu Sans");
    EXPECT_EQ(families.value(lw::shownFamilyIndex(families, "dejavu sans")), "DejaVu Sans");
    for (const char* missing : {"No Such Font", "Arial", "Symbol"}) {
        // An installed family would be shown under its own name, so only absent ones test the
        // replacement.
        if (families.contains(missing))
            continue;
        const int shown = lw::shownFamilyIndex(families, missing);
        ASSERT_GE(shown, 0) << missing;
        EXPECT_EQ(families[shown], lw::listingFamily(missing)) << missing;
    }
    // With no match in the list the index is -1, not the first entry.
    EXPECT_EQ(lw::shownFamilyIndex({"B612", "C059"}, "DejaVu Sans"), -1);
}

} // namespace
