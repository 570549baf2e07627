#include <gtest/gtest.h>

#include "platform/private_files.h"
#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;

// Beside the executable wins, as in the build folder; else the installation's private
// folder; with neither, the installed place is named.
TEST(PrivateFiles, BesideTheExecutableElseTheInstallationsPrivateFolder)
{
    const struct {
        bool beside, installed;
        int expected; // index into the candidates
    } cases[] = {{true, false, 0}, {false, true, 1}, {true, true, 0}, {false, false, 1}};
    for (const auto& c : cases) {
        TempTree tree;
        tree.folder("usr/bin");
        const std::string bin = tree.path("usr/bin");
        const std::vector<std::string> candidates = lw::privateFileCandidates(bin, "helper");
        ASSERT_EQ(candidates.size(), 2u);
        EXPECT_EQ(candidates[0], bin + "/helper");
        EXPECT_EQ(candidates[1].rfind(tree.path("usr/lib/"), 0), 0u) << candidates[1] << ": not in the installation's lib/";
        if (c.beside)
            tree.file("usr/bin/helper");
        if (c.installed)
            tree.file(candidates[1].substr(tree.root().size() + 1));
        EXPECT_EQ(lw::privateFilePath(bin, "helper"), candidates[c.expected]) << "beside " << c.beside << ", installed " << c.installed;
    }
}

} // namespace
