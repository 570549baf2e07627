#include <gtest/gtest.h>

#include <QFontDatabase>

#include "print/listing_family.h"
#include "support/gui_application.h"

namespace {

using lw::isListingTextFace;
using lw::listingFamily;

TEST(ListingFamily, AnInstalledFamilyIsTakenAsItIsSpelledThere)
{
    lw::test::guiApplication();
    ASSERT_TRUE(QFontDatabase::hasFamily("DejaVu Sans")) << "the setup script installs it";
    EXPECT_EQ(listingFamily("DejaVu Sans"), "DejaVu Sans");
    EXPECT_EQ(listingFamily("dejavu sans"), "DejaVu Sans");
    // The user's choice, even of a face no fallback would be.
    if (QFontDatabase::hasFamily("DejaVu Math TeX Gyre")) {
        EXPECT_EQ(listingFamily("DejaVu Math TeX Gyre"), "DejaVu Math TeX Gyre");
    }
}

TEST(ListingFamily, AMissingFamilyBecomesTheDesktopsMatchIfThatCanCarryAListing)
{
    lw::test::guiApplication();
    // "Symbol" and "Dingbats" match symbol faces where the URW fonts are installed.
    for (const char* missing : {"Arial", "No Such Font Anywhere", "Symbol", "Dingbats", "Tahoma", "", "   "}) {
        if (QFontDatabase::hasFamily(missing))
            continue;
        const QString taken = listingFamily(missing);
        EXPECT_TRUE(QFontDatabase::hasFamily(taken)) << missing << " -> " << taken.toStdString();
        EXPECT_TRUE(isListingTextFace(taken)) << missing << " -> " << taken.toStdString();
    }
    // fontconfig's metric aliases put Liberation Sans in the place of Arial.
    if (!QFontDatabase::hasFamily("Arial") && QFontDatabase::hasFamily("Liberation Sans")) {
        EXPECT_EQ(listingFamily("Arial"), "Liberation Sans");
    }
}

TEST(ListingFamily, ATextFaceHasLatinLettersAndABoldFace)
{
    lw::test::guiApplication();
    struct Case {
        const char* family;
        bool textFace;
    } cases[] = {
        {"DejaVu Sans", true},
        {"Liberation Sans", true},
        {"Liberation Mono", true},
        {"DejaVu Math TeX Gyre", false}, // no bold: headings would be faked bold
        {"Standard Symbols PS", false},  // signs on the Latin codes
        {"D050000L", false},             // dingbats
        {"Noto Sans Math", false},
        {"Noto Color Emoji", false},
    };
    int checked = 0;
    for (const Case& c : cases) {
        if (!QFontDatabase::hasFamily(c.family))
            continue;
        ++checked;
        EXPECT_EQ(isListingTextFace(c.family), c.textFace) << c.family;
    }
    EXPECT_GE(checked, 2);
}

} // namespace
