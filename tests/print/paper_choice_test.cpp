/*
 * Checks which paper results from a configured name, a paper file and a locale, one table row for
 * each combination.
 */
#include <gtest/gtest.h>

#include "print/paper_choice.h"
#include "support/temp_tree.h"

namespace {

using lw::configuredOrLocalePaper;
using lw::PaperConfiguration;

TEST(PaperChoice, TheConfiguredPaperWhereItIsKnownElseTheLocales)
{
    lw::test::TempTree scratch;
    scratch.file("papersize", "letter\n");
    // A name in the first field decides even when it is unknown: no-such-paper gives the locale's
    // A4 although the file says letter. The file decides only when that name is empty.
    struct Case {
        PaperConfiguration where;
        const char* locale;
        QPageSize::PageSizeId expected;
    } cases[] = {
        {{"a4", "", ""}, "C.UTF-8", QPageSize::A4},
        {{"LEGAL", "", ""}, "C.UTF-8", QPageSize::Legal},
        {{"a5", "", ""}, "C.UTF-8", QPageSize::A5},
        {{"", "", scratch.path("papersize")}, "C.UTF-8", QPageSize::Letter},
        {{"no-such-paper", "", scratch.path("papersize")}, "C.UTF-8", QPageSize::A4}, // unknown: the locale's
        {{"", "", scratch.path("missing")}, "C.UTF-8", QPageSize::A4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(configuredOrLocalePaper(c.where, c.locale).id(), c.expected) << c.where.papersizeVariable;
}

} // namespace
