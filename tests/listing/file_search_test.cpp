#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/socket.h>
#include <unistd.h>

#include "listing/run_setup.h"
#include "platform/file_search.h"
#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;

std::vector<std::string> found(const TempTree& tree, const lw::ListingOptions& options, const std::string& sub = "")
{
    const lw::FileSearch search(lw::makeSearchCriteria(options, "mm/dd/yyyy"));
    std::vector<std::string> names;
    search.search(tree.root() + "/" + sub, [&](const lw::FoundFile& f) { names.emplace_back(f.name); });
    std::sort(names.begin(), names.end());
    return names;
}

using Names = std::vector<std::string>;

TEST(FileSearch, IncludeExcludeAndHiddenRules)
{
    TempTree tree;
    for (const char* name : {"a.txt", "b.TMP", "c.bak", " d.bak", ".hidden", "Makefile"})
        tree.file(name);
    tree.folder("folder.txt");
    lw::ListingOptions options;
    EXPECT_EQ(found(tree, options), (Names {" d.bak", ".hidden", "Makefile", "a.txt", "b.TMP", "c.bak"}));

    options.ExcludeFiles = "*.tmp; *.bak"; // the blank belongs to the second mask
    EXPECT_EQ(found(tree, options), (Names {".hidden", "Makefile", "a.txt", "c.bak"}));
    options.ExcludeFiles = "*.tmp;*.bak";
    EXPECT_EQ(found(tree, options), (Names {".hidden", "Makefile", "a.txt"}));

    options.ExcludeFiles.clear();
    options.IncludeFiles = "*.txt;*.tmp";
    options.IncludeHidden = false;
    EXPECT_EQ(found(tree, options), (Names {"a.txt", "b.TMP"}));
    options.IncludeFiles = "";
    EXPECT_EQ(found(tree, options), Names {});
}

TEST(FileSearch, ExcludeMaskWithAFolderPartAppliesOnlyInThatFolder)
{
    TempTree tree;
    tree.file("x.tmp");
    tree.file("Sub/x.tmp");
    tree.file("Sub/y.txt");
    lw::ListingOptions options;
    options.ExcludeFiles = "sub/*.tmp";
    EXPECT_EQ(found(tree, options), (Names {"x.tmp"}));
    EXPECT_EQ(found(tree, options, "Sub/"), (Names {"y.txt"}));
}

TEST(FileSearch, DateWindowCoversWholeLocalDays)
{
    TempTree tree;
    tree.file("first.txt", "", TempTree::localTime(2024, 3, 1, 0, 0, 0));
    tree.file("last.txt", "", TempTree::localTime(2024, 3, 31, 23, 59, 0));
    tree.file("after.txt", "", TempTree::localTime(2024, 4, 1, 0, 0, 1));
    tree.file("before.txt", "", TempTree::localTime(2024, 2, 29, 23, 59, 59));
    lw::ListingOptions options;
    options.DateRange = true;
    options.FromDate = "03/01/2024";
    options.ToDate = "03/31/2024";
    EXPECT_EQ(found(tree, options), (Names {"first.txt", "last.txt"}));
    options.FromDate = lw::ListingOptions::kEmptyDate; // an empty box gives no bound on its side
    EXPECT_EQ(found(tree, options), (Names {"before.txt", "first.txt", "last.txt"}));
}

TEST(FileSearch, SpecialEntriesAndLinks)
{
    TempTree tree;
    tree.file("target.txt", "12345");
    tree.folder("dir");
    ASSERT_EQ(::mkfifo(tree.path("pipe.mp3").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("target.txt", tree.path("link.txt").c_str()), 0);
    ASSERT_EQ(::symlink("missing", tree.path("dangling").c_str()), 0);
    ASSERT_EQ(::symlink("dir", tree.path("dirlink").c_str()), 0);
    ASSERT_EQ(::symlink("bad\n\xff name", tree.path("odd\n\xff name").c_str()), 0);

    const lw::FileSearch search(lw::makeSearchCriteria(lw::ListingOptions {}, "mm/dd/yyyy"));
    std::map<std::string, std::uint64_t> sizes;
    search.search(tree.root() + "/", [&](const lw::FoundFile& f) { sizes[std::string(f.name)] = f.size; });
    EXPECT_EQ(sizes.count("dir"), 0u);
    EXPECT_EQ(sizes.count("dirlink"), 0u); // a link to a folder is no file
    EXPECT_EQ(sizes.at("link.txt"), 5u);    // links report their target
    EXPECT_EQ(sizes.count("dangling"), 1u);
    EXPECT_EQ(sizes.count("pipe.mp3"), 1u);
    EXPECT_EQ(sizes.count("odd\n\xff name"), 1u);
    EXPECT_FALSE(search.search(tree.root() + "/missing/", [](const lw::FoundFile&) {}));
}

} // namespace
