/*
 * Runs FileSearch over single folders and checks which entries it reports and how it describes
 * them. Options become criteria through makeSearchCriteria, OpenFolder supplies the open
 * descriptor the search works on, and a callback collects the matches. Most tests go through
 * found, which returns sorted names; the test of special entries uses the callback directly to see
 * sizes and flags, and finally sets a criterion that the options leave off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "listing/run_setup.h"
#include "platform/file_search.h"
#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;

// Opens a folder as the scan driver hands it to the search.
struct OpenFolder {
    // The descriptor is opened before the body runs, and the body asks that same descriptor for
    // the file system type. If either call fails, the type keeps its default.
    explicit OpenFolder(const std::string& path) : path(path), fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        struct statfs info {};
        if (fd >= 0 && ::fstatfs(fd, &info) == 0)
            folder.fileSystemType = static_cast<long>(info.f_type);
        folder.descriptor = fd;
        // The bare name means the parameter here; this->path is the member, which lives as long as
        // folder does.
        folder.path = this->path;
    }
    // The descriptor in folder is the same one, not a duplicate, so a search must be over before
    // this object goes.
    ~OpenFolder()
    {
        if (fd >= 0)
            ::close(fd);
    }
    std::string path;
    int fd;
    lw::SearchFolder folder;
};

lw::SearchOutcome searchFolder(const std::string& path, const lw::ListingOptions& options,
                               const std::function<void(const lw::FoundFile&)>& onMatch)
{
    const lw::FileSearch search(lw::makeSearchCriteria(options, "mm/dd/yyyy"));
    const OpenFolder open(path);
    // The wrapper answers true to each match, so callers of searchFolder see them all and need not
    // return anything.
    return search.search(open.folder, [&](const lw::FoundFile& f) {
        onMatch(f);
        return true;
    });
}

// The part in sub needs its closing slash, such as "Sub/", so that the folder path has the same
// form as for the root.
std::vector<std::string> found(const TempTree& tree, const lw::ListingOptions& options, const std::string& sub = "")
{
    std::vector<std::string> names;
    searchFolder(tree.root() + "/" + sub, options, [&](const lw::FoundFile& f) { names.emplace_back(f.name); });
    // Entries arrive in no promised order. The sort is by bytes, so expected lists run blank, dot,
    // capitals, small letters.
    std::sort(names.begin(), names.end());
    return names;
}

using Names = std::vector<std::string>;

TEST(FileSearch, IncludeExcludeAndHiddenRules)
{
    TempTree tree;
    for (const char* name : {"a.txt", "b.TMP", "c.bak", " d.bak", ".hidden", "Makefile"})
        tree.file(name);
    // A folder whose name fits *.txt must not turn up among the files, not even with the *.txt
    // mask below.
    tree.folder("folder.txt");
    lw::ListingOptions options;
    EXPECT_EQ(found(tree, options), (Names {" d.bak", ".hidden", "Makefile", "a.txt", "b.TMP", "c.bak"}));

    // With its blank the second mask reads " *.bak", which fits " d.bak" but not "c.bak". The
    // first mask takes b.TMP, as masks ignore case.
    options.ExcludeFiles = "*.tmp; *.bak"; // the blank belongs to the second mask
    EXPECT_EQ(found(tree, options), (Names {".hidden", "Makefile", "a.txt", "c.bak"}));
    options.ExcludeFiles = "*.tmp;*.bak";
    EXPECT_EQ(found(tree, options), (Names {".hidden", "Makefile", "a.txt"}));

    options.ExcludeFiles.clear();
    options.IncludeFiles = "*.txt;*.tmp";
    options.IncludeHidden = false;
    EXPECT_EQ(found(tree, options), (Names {"a.txt", "b.TMP"}));
    // An empty include list selects nothing; it does not mean all files.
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
    // The folder part ignores case too, so "sub" fits "Sub". The x.tmp in the root stays, because
    // its folder does not fit.
    options.ExcludeFiles = "sub/*.tmp";
    EXPECT_EQ(found(tree, options), (Names {"x.tmp"}));
    EXPECT_EQ(found(tree, options, "Sub/"), (Names {"y.txt"}));
}

// The folder part is matched against the end of the folder's path, as the manual tells the
// user: "cache/*" also empties "webcache", "/cache/*" only "cache" itself.
TEST(FileSearch, AFolderPartMatchesTheEndOfTheFolderPath)
{
    TempTree tree;
    tree.file("cache/a.txt");
    tree.file("webcache/b.txt");
    struct Case {
        const char* exclude;
        Names inCache;
        Names inWebcache;
    } cases[] = {
        {"cache/*", {}, {}},
        {"/cache/*", {}, {"b.txt"}},
    };
    for (const Case& c : cases) {
        lw::ListingOptions options;
        options.ExcludeFiles = c.exclude;
        EXPECT_EQ(found(tree, options, "cache/"), c.inCache) << c.exclude;
        EXPECT_EQ(found(tree, options, "webcache/"), c.inWebcache) << c.exclude;
    }
}

// The files sit close to the edges of the window: before.txt is one second before midnight on the
// first day, and after.txt one second past the end of the last. The upper bound therefore has to
// cover all of March 31, not just its first moment.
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
    // The name looks like a music file, but opening a pipe to read it could block until someone
    // writes. It is listed, yet must not be marked as readable content.
    ASSERT_EQ(::mkfifo(tree.path("pipe.mp3").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("target.txt", tree.path("link.txt").c_str()), 0);
    ASSERT_EQ(::symlink("missing", tree.path("dangling").c_str()), 0);
    ASSERT_EQ(::symlink("dir", tree.path("dirlink").c_str()), 0);
    // Neither a line break nor a byte that is not UTF-8 may change the name, so it is looked up
    // below in exactly this form. The link's target does not exist either.
    ASSERT_EQ(::symlink("bad\n\xff name", tree.path("odd\n\xff name").c_str()), 0);

    std::map<std::string, std::uint64_t> sizes;
    std::map<std::string, bool> readable;
    searchFolder(tree.root() + "/", lw::ListingOptions {}, [&](const lw::FoundFile& f) {
        sizes[std::string(f.name)] = f.size;
        readable[std::string(f.name)] = f.contentReadable;
    });
    EXPECT_EQ(sizes.count("dir"), 0u);
    EXPECT_EQ(sizes.count("dirlink"), 0u); // a link to a folder is no file
    EXPECT_EQ(sizes.at("link.txt"), 5u);    // links report their target
    EXPECT_EQ(sizes.count("dangling"), 1u);
    EXPECT_EQ(sizes.count("pipe.mp3"), 1u);
    EXPECT_EQ(sizes.count("odd\n\xff name"), 1u);
    // Only regular files are for content readers.
    EXPECT_TRUE(readable.at("target.txt"));
    // Readability follows the link: link.txt leads to a regular file, while dangling leads nowhere
    // and is refused.
    EXPECT_TRUE(readable.at("link.txt"));
    EXPECT_FALSE(readable.at("pipe.mp3"));
    EXPECT_FALSE(readable.at("dangling"));

    // Asked for, folders and links to folders come too, marked as folders; files stay files.
    auto criteria = lw::makeSearchCriteria(lw::ListingOptions {}, "mm/dd/yyyy");
    // No listing option is used for this; the criteria are made from default options and the
    // switch is set by hand.
    criteria.includeFolders = true;
    std::map<std::string, bool> folders;
    const OpenFolder open(tree.root() + "/");
    lw::FileSearch(criteria).search(open.folder, [&](const lw::FoundFile& f) {
        folders[std::string(f.name)] = f.folder;
        return true;
    });
    // The five entries found before come again, and dir and dirlink join them, which makes seven.
    EXPECT_EQ(folders.size(), sizes.size() + 2);
    EXPECT_TRUE(folders.at("dir"));
    EXPECT_TRUE(folders.at("dirlink"));
    EXPECT_FALSE(folders.at("link.txt"));
    EXPECT_FALSE(folders.at("pipe.mp3"));
}

} // namespace
