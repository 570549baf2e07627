#include "platform/regular_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct ScratchDir {
    fs::path path;
    ScratchDir()
    {
        char pattern[] = "/tmp/lw-regular-XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~ScratchDir() { fs::remove_all(path); }
};

TEST(RegularFile, ReadsRegularFilesAndClampsAtTheEnd)
{
    ScratchDir dir;
    std::ofstream(dir.path / "a.bin") << "abcdef";
    lw::RegularFile file((dir.path / "a.bin").string());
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
    ScratchDir dir;
    const auto fifo = dir.path / "x.mp3";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(lw::RegularFile(fifo.string()).isOpen());
    EXPECT_FALSE(lw::RegularFile(dir.path.string()).isOpen());
    EXPECT_FALSE(lw::RegularFile((dir.path / "missing").string()).isOpen());
    EXPECT_FALSE(lw::RegularFile("/dev/zero").isOpen());
}

} // namespace
