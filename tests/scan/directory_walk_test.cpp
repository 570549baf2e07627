#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "scan/directory_walk.h"
#include "scan/folder_warmers.h"
#include "scan/folder_order.h"
#include "support/child_process.h"
#include "support/deep_chain.h"
#include "support/open_descriptors.h"
#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;
using Paths = std::vector<std::string>;

Paths walk(const TempTree& tree, int levels, bool* cancelAfterFirst = nullptr, bool includeHidden = true)
{
    lw::DirectoryWalkRules rules;
    rules.levels = levels;
    rules.includeHidden = includeHidden;
    const std::string start = tree.root() + "/";
    rules.baseSlashes = lw::countSlashes(start + "*.*");
    lw::FolderList folders(start);
    lw::FolderDescriptors descriptors(folders, 16);
    lw::FileSystemTypes fileSystems;
    int added = 0;
    lw::DirectoryWalk walker(rules, [&] { return cancelAfterFirst && *cancelAfterFirst && added > 0; }, [&] { ++added; });
    walker.walk(folders, descriptors, fileSystems);
    Paths relative;
    for (const std::uint32_t index : lw::sortFolders(folders, "en_US"))
        relative.push_back(folders.path(index).substr(tree.root().size()));
    return relative;
}

TEST(DirectoryWalk, ListsFoldersInLocaleOrderWithinTheLevelLimit)
{
    TempTree tree;
    tree.folder("Banana/x/deep");
    tree.folder("apple");
    tree.file("file.txt");
    EXPECT_EQ(walk(tree, 0), (Paths {"/", "/apple", "/Banana", "/Banana/x", "/Banana/x/deep"}));
    EXPECT_EQ(walk(tree, 1), (Paths {"/", "/apple", "/Banana"}));
    EXPECT_EQ(walk(tree, 2), (Paths {"/", "/apple", "/Banana", "/Banana/x"}));
}

// Folders whose names begin with "." are walked like any other with Hidden on, and left out
// with everything below them with Hidden off; "." and ".." are never folders of the tree.
TEST(DirectoryWalk, HiddenFoldersFollowTheHiddenOption)
{
    TempTree tree;
    tree.folder(".cfg/deep");
    tree.folder("..dots");
    tree.folder("plain/.inner/x");
    tree.file("plain/.hidden-file");
    const struct {
        bool includeHidden;
        int levels;
        Paths expected;
    } cases[] = {
        {true, 0, {"/", "/..dots", "/.cfg", "/.cfg/deep", "/plain", "/plain/.inner", "/plain/.inner/x"}},
        {true, 1, {"/", "/..dots", "/.cfg", "/plain"}},
        {false, 0, {"/", "/plain"}},
    };
    for (const auto& c : cases) {
        Paths got = walk(tree, c.levels, nullptr, c.includeHidden);
        std::sort(got.begin(), got.end()); // which of them comes first is the locale's business
        EXPECT_EQ(got, c.expected) << "hidden " << c.includeHidden << ", levels " << c.levels;
    }
}

// They read what the walk will read, within the levels, and no more: hidden folders only
// when the walk lists them, nothing through links.
TEST(FolderWarmers, ReadTheFoldersTheWalkWillRead)
{
    TempTree tree;
    tree.folder("a/b/c");
    tree.folder("d");
    tree.folder(".hidden/x");
    tree.symlink("a/up", "..");
    tree.file("a/file.txt");
    const struct {
        int levels;
        bool includeHidden;
        std::size_t read;
    } cases[] = {{0, true, 7}, {0, false, 5}, {1, true, 1}, {2, true, 4}, {2, false, 3}, {3, true, 6}, {3, false, 4}};
    for (const auto& c : cases) {
        lw::FolderWarmers warmers(3, c.levels, c.includeHidden);
        warmers.start(tree.root() + "/");
        warmers.waitUntilDone();
        EXPECT_EQ(warmers.foldersRead(), c.read) << c.levels << " levels, hidden " << c.includeHidden;
    }
}

TEST(DirectoryWalk, DoesNotFollowLinksOrLoopThroughBindMounts)
{
    TempTree tree;
    tree.folder("a/b");
    ASSERT_EQ(::symlink("..", tree.path("a/b/up").c_str()), 0);
    const bool bound = ::mount(tree.path("a").c_str(), tree.path("a/b").c_str(), nullptr, MS_BIND, nullptr) == 0;
    const Paths paths = walk(tree, 0);
    if (bound)
        ::umount2(tree.path("a/b").c_str(), MNT_DETACH);
    // The bind mount makes a/b the same folder as a, which is already on the path: refused.
    EXPECT_EQ(paths, bound ? (Paths {"/", "/a"}) : (Paths {"/", "/a", "/a/b"}));
    if (!bound)
        GTEST_LOG_(INFO) << "bind mounts unavailable here; only the link case ran";
}

// Runs `body` in a child process and returns the text it gives back: for what must not
// change this process (its rights, its limits).
std::string inChild(const std::function<std::string()>& body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const std::string text = body();
        const bool written = ::write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    std::string text;
    EXPECT_TRUE(lw::test::readToEnd(fds[0], text));
    ::close(fds[0]);
    lw::test::waitForExit(child);
    return text;
}

// Permissions do not stop root, so as root the walk runs in a child that gives up its rights.
Paths walkWithoutPrivileges(const TempTree& tree)
{
    if (::geteuid() != 0)
        return walk(tree, 0);
    const std::string joined = inChild([&] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            return std::string();
        std::string lines;
        for (const auto& path : walk(tree, 0))
            lines += path + "\n";
        return lines;
    });
    Paths paths;
    for (std::size_t start = 0, end; (end = joined.find('\n', start)) != std::string::npos; start = end + 1)
        paths.push_back(joined.substr(start, end - start));
    return paths;
}

TEST(DirectoryWalk, UnreadableFolderIsListedWithoutSubfolders)
{
    TempTree tree;
    tree.folder("locked/inner");
    tree.folder("open");
    ::chmod(tree.root().c_str(), 0755);
    ::chmod(tree.path("open").c_str(), 0755);
    ::chmod(tree.path("locked").c_str(), 0);
    EXPECT_EQ(walkWithoutPrivileges(tree), (Paths {"/", "/locked", "/open"}));
}

TEST(DirectoryWalk, CancelStopsBeforeTheNextFolder)
{
    TempTree tree;
    for (const char* name : {"a", "b", "c", "d"})
        tree.folder(name);
    bool cancel = true;
    EXPECT_EQ(walk(tree, 0, &cancel).size(), 2u); // the start folder and the one added before the cancel
}

TEST(DirectoryWalk, KeepsFewFoldersOpenHoweverDeepTheTreeAndLongItsPaths)
{
    TempTree tree;
    constexpr int kLevels = 300; // 21 bytes a level: the deepest paths pass 6,000 bytes
    lw::test::makeDeepChain(tree.root(), kLevels, 20, "abc");
    constexpr std::size_t kCapacity = 8;
    const int before = lw::test::openDescriptors();
    int most = before;
    lw::FolderList folders(tree.root() + "/");
    lw::FolderDescriptors descriptors(folders, kCapacity);
    lw::FileSystemTypes fileSystems;
    lw::DirectoryWalk walker({}, [] { return false; }, [&] { most = std::max(most, lw::test::openDescriptors()); });
    walker.walk(folders, descriptors, fileSystems);

    ASSERT_EQ(folders.size(), kLevels + 1u);
    EXPECT_EQ(folders.path(kLevels).size(), tree.root().size() + 1 + kLevels * 21 - 1);
    if (before >= 0)
        EXPECT_LE(most - before, static_cast<int>(kCapacity) + 1); // the cached ones and a child on its way in
    else
        GTEST_LOG_(INFO) << "no /proc here: the descriptor count was not checked";

    // Every folder opens again, whichever order the listing asks for them in.
    for (const std::uint32_t index : {std::uint32_t {kLevels}, std::uint32_t {1}, std::uint32_t {kLevels / 2}}) {
        const auto handle = descriptors.acquire(index);
        ASSERT_GE(handle.descriptor, 0) << index;
        struct stat info {};
        ASSERT_EQ(::fstat(handle.descriptor, &info), 0);
        EXPECT_EQ(info.st_ino, folders[index].Inode) << index;
        descriptors.release(index);
        EXPECT_LE(descriptors.openCount(), kCapacity);
    }
    lw::test::removeDeepTree(tree.path(lw::test::chainFolderName(0, 20)));
}

// A folder that cannot be opened for a reason other than a refusal is listed, and the
// failure is handed on. Run in a child whose descriptor limit leaves no descriptor free.
TEST(DirectoryWalk, HandsOnFailuresThatAreNoRefusal)
{
    TempTree tree;
    tree.folder("a/below");
    const std::string report = inChild([&] {
        lw::FolderList folders(tree.root() + "/");
        lw::FolderDescriptors descriptors(folders, 8);
        lw::FileSystemTypes fileSystems;
        descriptors.acquire(0); // held: the walk has its start folder, and nothing more
        const int lowestFree = ::open("/", O_RDONLY | O_CLOEXEC); // a new descriptor takes the lowest free number
        ::close(lowestFree);
        const rlimit none {static_cast<rlim_t>(lowestFree), static_cast<rlim_t>(lowestFree)};
        ::setrlimit(RLIMIT_NOFILE, &none);
        std::string lines;
        lw::DirectoryWalk walker({}, [] { return false; }, [] {},
                                 [&](std::uint32_t folder, int error) { lines += folders.path(folder) + ":" + std::to_string(error) + "\n"; });
        walker.walk(folders, descriptors, fileSystems);
        return lines + "listed " + std::to_string(folders.size() - 1) + "\n";
    });
    EXPECT_EQ(report, tree.path("a") + ":" + std::to_string(EMFILE) + "\nlisted 1\n");
}

} // namespace
