#include "listing/summary_text.h"

#include <gtest/gtest.h>

namespace {

// The closing line counts folders and files apart, each with its singular, and names only
// what there is.
TEST(SummaryText, UnreadFoldersAndFiles)
{
    struct Case {
        std::uint64_t folders;
        std::uint64_t files;
        const char* text;
    } cases[] = {{0, 0, ""},
                 {1, 0, "1 folder could not be read"},
                 {3, 0, "3 folders could not be read"},
                 {0, 1, "1 file could not be read"},
                 {0, 2, "2 files could not be read"},
                 {1, 1, "1 folder and 1 file could not be read"},
                 {2, 5, "2 folders and 5 files could not be read"}};
    for (const Case& c : cases) {
        lw::ListingRun run;
        run.UnreadFolders = c.folders;
        run.ReadErrors = c.folders + c.files;
        EXPECT_EQ(lw::unreadItemsText(run), c.text) << c.folders << " folders, " << c.files << " files";
    }
}

} // namespace
