#include <gtest/gtest.h>

#include <clocale>

#include "platform/paper_preference.h"
#include "support/temp_tree.h"

namespace {

using lw::configuredPaperName;
using lw::PaperConfiguration;
using lw::test::TempTree;

// libpaper's order: the variable, else the file PAPERCONF names, else the system's file;
// the first word outside a comment, in lower case.
TEST(PaperPreference, TheVariableThenTheNamedFileThenTheSystemsFile)
{
    TempTree scratch;
    scratch.file("system", "a4\n");
    scratch.file("named", "# chosen for this site\n\n\t Letter  # not legal\nlegal\n");
    scratch.file("comments-only", "# nothing chosen\n   \n");
    const std::string system = scratch.path("system");
    struct Case {
        PaperConfiguration where;
        const char* expected;
    } cases[] = {
        {{"A5", scratch.path("named"), system}, "a5"},
        {{"", scratch.path("named"), system}, "letter"},
        {{"", "", system}, "a4"},
        {{"", scratch.path("comments-only"), system}, ""}, // a named file is not passed over
        {{"", "", scratch.path("missing")}, ""},
        {{"", "", scratch.root()}, ""}, // a folder is no paper file
    };
    for (const Case& c : cases)
        EXPECT_EQ(configuredPaperName(c.where), c.expected)
            << c.where.papersizeVariable << " | " << c.where.paperconfVariable << " | " << c.where.systemFile;
}

TEST(PaperPreference, TheLocalesMeasurementSystemGivesA4WhereMetric)
{
    EXPECT_EQ(lw::localePaperName("C.UTF-8"), "a4");
    EXPECT_EQ(lw::localePaperName("no_SUCH.locale"), "a4");
    if (std::setlocale(LC_MEASUREMENT, "en_US.UTF-8")) {
        std::setlocale(LC_MEASUREMENT, "C");
        EXPECT_EQ(lw::localePaperName("en_US.UTF-8"), "letter");
    }
    if (std::setlocale(LC_MEASUREMENT, "de_DE.UTF-8")) {
        std::setlocale(LC_MEASUREMENT, "C");
        EXPECT_EQ(lw::localePaperName("de_DE.UTF-8"), "a4");
    }
}

} // namespace
