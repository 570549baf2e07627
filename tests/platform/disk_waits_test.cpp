#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "platform/disk_waits.h"
#include "support/temp_tree.h"

namespace {

using namespace std::chrono_literals;

// A read that bypasses the caches is a wait for the device; reads from the caches are none,
// and a short operation is not looked at.
TEST(DiskWaitWatch, TellsReadsFromTheDeviceFromReadsFromTheCaches)
{
    lw::test::TempTree tree;
    tree.file("block", std::string(8192, 'x'));
    const std::string path = tree.path("block");
    ::sync();

    lw::DiskWaitWatch watch;
    char cached[4096];
    const int plain = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(plain, 0);
    ASSERT_EQ(::read(plain, cached, sizeof cached), static_cast<ssize_t>(sizeof cached));
    ::close(plain);
    EXPECT_FALSE(watch.waitedAfter(1s)) << "a read from the caches";

    const int direct = ::open(path.c_str(), O_RDONLY | O_DIRECT);
    if (direct < 0)
        GTEST_SKIP() << "the temporary folder's file system reads nothing past its caches";
    void* block = nullptr;
    ASSERT_EQ(::posix_memalign(&block, 4096, 4096), 0);
    const ssize_t got = ::read(direct, block, 4096);
    ::close(direct);
    std::free(block);
    ASSERT_EQ(got, 4096);
    EXPECT_FALSE(watch.waitedAfter(1us)) << "too short to have waited";
    EXPECT_TRUE(watch.waitedAfter(1s));
}

} // namespace
