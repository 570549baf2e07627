#include "platform/regular_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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
    EXPECT_EQ(file.readAt(4, buffer, sizeof buffer), 2u);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    EXPECT_EQ(file.readAt(6, buffer, 1), 0u);
    EXPECT_EQ(file.readAt(~0ull, buffer, 1), 0u);
}

TEST(RegularFile, RefusesFifosFoldersAndMissingPathsWithoutBlocking)
{
    TempTree tree;
    const std::string fifo = tree.path("x.mp3");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(lw::RegularFile(fifo).isOpen());
    EXPECT_FALSE(lw::RegularFile(tree.root()).isOpen());
    EXPECT_FALSE(lw::RegularFile(tree.path("missing")).isOpen());
    EXPECT_FALSE(lw::RegularFile("/dev/zero").isOpen());
}

} // namespace
