#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

#include "support/export_fixture.h"
#include "support/golden.h"

namespace {

using lw::ExportFormat;
using lw::ListingOptions;
using lw::test::TempTree;

// The expected files of this test are written by hand from the layout rules of each format,
// not taken from the program: the tree is small enough to work every blank out on paper.
// It holds a name that needs quoting and escaping, a folder with a comma, a read-only file,
// a date before DOS times, a size with digit groups, and folders of one and of no file.
void buildRulesTree(TempTree& tree)
{
    tree.file("Tom & \"Jerry\" <1>.txt", "hello, world", TempTree::localTime(2024, 3, 14, 14, 5));
    tree.sparseFile("zebra", 1234567, TempTree::localTime(2023, 12, 31, 23, 59));
    tree.file("old.dat", "old", TempTree::localTime(1975, 6, 1, 12, 0));
    tree.file("one,two/only.mp3", "", TempTree::localTime(2024, 1, 2, 9, 0));
    tree.folder("one,two/deeper");
    ::chmod(tree.path("zebra").c_str(), 0444);
}

struct RulesCase {
    ExportFormat format;
    const char* folder;
    const char* name;
    std::function<void(ListingOptions&)> change;
};

TEST(ExportFormatRules, HandWrittenListingsOfASmallTree)
{
    TempTree tree;
    buildRulesTree(tree);
    const RulesCase cases[] = {
        {ExportFormat::Text, "text", "by_hand_files.txt", [](ListingOptions&) {}},
        {ExportFormat::Text, "text", "by_hand_dirs_tree.txt", [](ListingOptions& o) { o.DirOnly = o.Tree = true; }},
        {ExportFormat::CommaDelimited, "csv", "by_hand_files.csv", [](ListingOptions&) {}},
        {ExportFormat::CommaDelimited, "csv", "by_hand_dirs_no_totals.csv", [](ListingOptions& o) { o.DirOnly = o.CSVNoTotals = true; }},
        {ExportFormat::Html, "html", "by_hand_files.html", [](ListingOptions&) {}},
        {ExportFormat::Html, "html", "by_hand_dirs_tree.html", [](ListingOptions& o) { o.DirOnly = o.Tree = true; }},
    };
    for (const auto& c : cases) {
        ListingOptions options;
        c.change(options);
        lw::test::expectGolden(c.folder, c.name, lw::test::exportListing(options, tree.root(), c.format), tree.root());
    }
}

} // namespace
