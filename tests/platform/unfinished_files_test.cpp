#include "platform/unfinished_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;

// What a process about to end removes: the files still registered, each in its own folder,
// none that was forgotten (put in place) meanwhile, and nothing while an output is put in place.
TEST(UnfinishedFiles, RemovesWhatIsStillRegisteredAndNothingElse)
{
    TempTree tree;
    tree.file("a/.out.pdf.unfinished");
    tree.file("b/.out.pdf.unfinished");
    tree.file("b/out.pdf");
    const int a = ::open(tree.path("a").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int b = ::open(tree.path("b").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    lw::addUnfinishedFile(a, ".out.pdf.unfinished");
    lw::addUnfinishedFile(b, "out.pdf");
    lw::forgetUnfinishedFile(b, "out.pdf");
    {
        // A finished output being copied into its target holds the removal off.
        const lw::PuttingInPlace putting;
        EXPECT_FALSE(lw::removeUnfinishedFiles());
        EXPECT_EQ(::access(tree.path("a/.out.pdf.unfinished").c_str(), F_OK), 0);
    }
    EXPECT_TRUE(lw::removeUnfinishedFiles());
    EXPECT_NE(::access(tree.path("a/.out.pdf.unfinished").c_str(), F_OK), 0);
    EXPECT_EQ(::access(tree.path("b/.out.pdf.unfinished").c_str(), F_OK), 0);
    EXPECT_EQ(::access(tree.path("b/out.pdf").c_str(), F_OK), 0);
    ::close(a);
    ::close(b);
}

} // namespace
