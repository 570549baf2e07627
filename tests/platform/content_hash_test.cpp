#include "platform/content_hash.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/child_process.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"

namespace {

using lw::ContentHash;
using lw::test::TempTree;

// The digest coreutils gives the same file: an implementation of its own to check against.
std::string sha256sumOf(const std::string& path)
{
    const auto line = lw::test::shellOutput("sha256sum -b " + lw::test::quoted(path)).output;
    return line.size() >= 64 ? line.substr(0, 64) : std::string();
}

std::string randomBytes(std::size_t count, unsigned seed)
{
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

ContentHash hashIn(const TempTree& tree, const char* name, std::function<bool()> stop = {})
{
    const int folder = ::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const ContentHash hash = lw::hashFileContent(folder, name, std::move(stop));
    ::close(folder);
    return hash;
}

TEST(ContentHash, DigestsEqualCoreutilsAtChunkAndStopCheckEdges)
{
    // Sizes around the read chunk (256 KiB) and the stop check (1 MiB), and none at all.
    const std::size_t sizes[] = {0, 1, 262143, 262144, 262145, 1048576 + 7, 3 * 1048576 + 1};
    TempTree tree;
    for (const std::size_t size : sizes) {
        SCOPED_TRACE(size);
        tree.file("f.bin", randomBytes(size, static_cast<unsigned>(size)));
        const ContentHash hash = hashIn(tree, "f.bin");
        ASSERT_EQ(hash.outcome, ContentHash::Outcome::Hashed);
        EXPECT_EQ(hash.hex, sha256sumOf(tree.path("f.bin")));
        EXPECT_STREQ(lw::hashNote(hash.outcome), "");
    }
}

TEST(ContentHash, NeverOpensWhatIsNoRegularFileAndReportsWhatFailed)
{
    TempTree tree;
    ASSERT_EQ(::mkfifo(tree.path("pipe").c_str(), 0600), 0);
    tree.symlink("zeros", "/dev/zero"); // endless: a read would never finish
    tree.folder("sub");
    for (const char* name : {"pipe", "zeros", "sub"}) {
        SCOPED_TRACE(name);
        const ContentHash hash = hashIn(tree, name);
        EXPECT_EQ(hash.outcome, ContentHash::Outcome::NotRegular);
        EXPECT_STREQ(lw::hashNote(hash.outcome), "");
    }
    const ContentHash missing = hashIn(tree, "missing");
    EXPECT_EQ(missing.outcome, ContentHash::Outcome::Unreadable);
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_STREQ(lw::hashNote(missing.outcome), "unreadable");
}

// The stop check is the one moment inside the read where the test can act: it changes the
// file there, the way another program writing it during the listing would.
TEST(ContentHash, AFileChangedDuringTheReadIsMarkedAndGetsNoDigest)
{
    struct Change {
        const char* what;
        void (*act)(int fd);
    };
    const Change changes[] = {
        {"grown", [](int fd) { ASSERT_EQ(::pwrite(fd, "x", 1, 5 * 1048576), 1); }},
        {"truncated", [](int fd) { ASSERT_EQ(::ftruncate(fd, 1048576), 0); }},
        {"rewritten in place, same size", [](int fd) { ASSERT_EQ(::pwrite(fd, "x", 1, 10), 1); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        TempTree tree; // its files carry an old modification time, so any write moves it
        tree.file("big.bin", randomBytes(4 * 1048576, 7));
        const int writer = ::open(tree.path("big.bin").c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(writer, 0);
        bool changed = false;
        const ContentHash hash = hashIn(tree, "big.bin", [&] {
            if (!changed) {
                change.act(writer);
                changed = true;
            }
            return false;
        });
        ::close(writer);
        EXPECT_TRUE(changed);
        EXPECT_EQ(hash.outcome, ContentHash::Outcome::Changed);
        EXPECT_TRUE(hash.hex.empty());
        EXPECT_STREQ(lw::hashNote(hash.outcome), "changed while hashed");
    }
}

TEST(ContentHash, CancelEndsTheReadOfALargeFileAtTheNextCheck)
{
    TempTree tree;
    tree.sparseFile("huge.bin", 64ull << 30); // 64 GiB of holes: minutes to read in full
    int checks = 0;
    const ContentHash hash = hashIn(tree, "huge.bin", [&] { return ++checks >= 2; });
    EXPECT_EQ(hash.outcome, ContentHash::Outcome::Stopped);
    EXPECT_EQ(checks, 2);
    EXPECT_TRUE(hash.hex.empty());
}

} // namespace
