/*
 * Checks a reader that opens only regular files on ordinary file systems, by path or relative to
 * an open folder. Reads take an offset and return the number of bytes delivered; anything refused
 * simply leaves the object not open.
 */
#include "platform/regular_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;

TEST(RegularFile, ReadsRegularFilesAndClampsAtTheEnd)
{
    TempTree tree;
    tree.file("a.bin", "abcdef");
    lw::RegularFile file(tree.path("a.bin"));
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(file.size(), 6u);
    char buffer[16] = {};
    // Two of the six bytes lie past offset 4, so the 16 requested become 2.
    EXPECT_EQ(file.readAt(4, buffer, sizeof buffer), 2u);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    EXPECT_EQ(file.readAt(6, buffer, 1), 0u);
    // The largest offset: adding the length of 1 would wrap to 0 and make a naive end check pass.
    EXPECT_EQ(file.readAt(~0ull, buffer, 1), 0u);
}

TEST(RegularFile, RefusesFifosFoldersAndMissingPathsWithoutBlocking)
{
    TempTree tree;
    const std::string fifo = tree.path("x.mp3");
    // Nothing writes to this pipe, so an ordinary blocking open for reading would hang the test
    // here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(lw::RegularFile(fifo).isOpen());
    EXPECT_FALSE(lw::RegularFile(tree.root()).isOpen());
    EXPECT_FALSE(lw::RegularFile(tree.path("missing")).isOpen());
    EXPECT_FALSE(lw::RegularFile("/dev/zero").isOpen());
}

TEST(RegularFile, OpensRelativeToItsFolderAndRefusesPseudoFileSystems)
{
    TempTree tree;
    tree.file("a.bin", "abcdef");
    const int folder = ::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    EXPECT_EQ(lw::RegularFile(folder, "a.bin").size(), 6u);
    EXPECT_FALSE(lw::RegularFile(folder, "missing").isOpen());
    ::close(folder);

    // Regular files to the kernel, but views of its state: reading one may block or take
    // data that belongs to someone else.
    int checked = 0;
    for (const char* path : {"/proc/self/status", "/sys/kernel/mm/transparent_hugepage/enabled", "/sys/power/state"}) {
        struct stat info {};
        // A path that is absent or not regular would be refused for another reason and prove
        // nothing, so it is not counted.
        if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        EXPECT_FALSE(lw::RegularFile(path).isOpen()) << path;
        ++checked;
    }
    // Reports a skip, as a pass without a single checked path would mislead.
    if (checked == 0)
        GTEST_SKIP() << "neither /proc nor /sys is mounted here";
}

} // namespace
