/*
 * Checks which folders DirectoryWalk collects from small trees: order, level limit, links, bind
 * mounts, unreadable folders and canceling. The helper walk sets up the rules, runs the walker,
 * sorts the result and returns paths relative to the tree's root, so expectations do not depend on
 * the temporary folder's name. The permission test runs that same helper in a child process when
 * the tests run as root.
 */
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "listing/directory_walk.h"
#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;
using Paths = std::vector<std::string>;

Paths walk(const TempTree& tree, int levels, bool* cancelAfterFirst = nullptr)
{
    lw::DirectoryWalkRules rules;
    rules.levels = levels;
    const std::string start = tree.root() + "/";
    // Depth is measured in slashes against this base, counted on the start path with a mask added.
    // The start path must end in a slash for the count to fit.
    rules.baseSlashes = lw::countSlashes(start + "*.*");
    // The caller puts the start folder in; the walker appends only what it finds below.
    std::vector<lw::DirectoryRecord> folders {{start}};
    int added = 0;
    // The cancel question is answered yes only once a folder has been added, so a canceled walk
    // still has one result to show.
    lw::DirectoryWalk walker(rules, [&] { return cancelAfterFirst && *cancelAfterFirst && added > 0; }, [&] { ++added; });
    walker.walk(start, folders);
    lw::sortFolders(folders, "en_US");
    Paths relative;
    for (const auto& f : folders)
        relative.push_back(f.Path.substr(tree.root().size()));
    return relative;
}

// Level 0 means no limit, and 1 means only the direct subfolders. The locale order puts apple
// before Banana, where byte order would put capitals first. The .git folder and what lies in it
// stay out under the default rules.
TEST(DirectoryWalk, ListsFoldersInLocaleOrderWithinTheLevelLimit)
{
    TempTree tree;
    tree.folder("Banana/x/deep");
    tree.folder("apple");
    tree.folder(".git/objects");
    tree.file("file.txt");
    EXPECT_EQ(walk(tree, 0), (Paths {"/", "/apple", "/Banana", "/Banana/x", "/Banana/x/deep"}));
    EXPECT_EQ(walk(tree, 1), (Paths {"/", "/apple", "/Banana"}));
    EXPECT_EQ(walk(tree, 2), (Paths {"/", "/apple", "/Banana", "/Banana/x"}));
}

TEST(DirectoryWalk, DoesNotFollowLinksOrLoopThroughBindMounts)
{
    TempTree tree;
    tree.folder("a/b");
    ASSERT_EQ(::symlink("..", tree.path("a/b/up").c_str()), 0);
    // Mounting needs rights the test may not have, so both outcomes are accepted and the expected
    // list follows from bound.
    const bool bound = ::mount(tree.path("a").c_str(), tree.path("a/b").c_str(), nullptr, MS_BIND, nullptr) == 0;
    const Paths paths = walk(tree, 0);
    // The result is already held in paths, so the mount is undone before the tree goes out of
    // scope.
    if (bound)
        ::umount2(tree.path("a/b").c_str(), MNT_DETACH);
    // The bind mount makes a/b the same folder as a, which is already on the path: refused.
    EXPECT_EQ(paths, bound ? (Paths {"/", "/a"}) : (Paths {"/", "/a", "/a/b"}));
    if (!bound)
        GTEST_LOG_(INFO) << "bind mounts unavailable here; only the link case ran";
}

// Permissions do not stop root, so as root the walk runs in a child that gives up its rights.
Paths walkWithoutPrivileges(const TempTree& tree)
{
    if (::geteuid() != 0)
        return walk(tree, 0);
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    // The child leaves through _exit on all its paths, so it neither runs the destructor of its
    // copy of the tree nor goes on with the remaining tests.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // The group goes first: once the user id is given up, the process may no longer change its
        // group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        std::string joined;
        for (const auto& path : walk(tree, 0))
            joined += path + "\n";
        const ssize_t written = ::write(fds[1], joined.data(), joined.size());
        ::_exit(written == static_cast<ssize_t>(joined.size()) ? 0 : 3);
    }
    ::close(fds[1]);
    std::string joined;
    char buffer[4096];
    // Reading ends when the last write end is closed, which is why the parent has closed its own.
    // It comes before waitpid, so a child with more output than the pipe holds does not wait for
    // ever.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        joined.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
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
    // Listing /locked takes only the right to read its parent; finding inner would take the right
    // to read /locked itself.
    EXPECT_EQ(walkWithoutPrivileges(tree), (Paths {"/", "/locked", "/open"}));
}

TEST(DirectoryWalk, CancelStopsAtTheNextEntry)
{
    TempTree tree;
    for (const char* name : {"a", "b", "c", "d"})
        tree.folder(name);
    bool cancel = true;
    EXPECT_EQ(walk(tree, 0, &cancel).size(), 2u); // the start folder and the one added before the cancel
}

} // namespace
