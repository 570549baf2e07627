#include "support/golden.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <utility>

namespace lw::test {

void buildSampleTree(TempTree& tree)
{
    tree.file("report.txt", std::string(23, 'r'), TempTree::localTime(2024, 3, 14, 14, 5));
    tree.file("Makefile", "", TempTree::localTime(2024, 1, 2, 9, 0), 0444);
    tree.sparseFile("a.b.c", 1234567, TempTree::localTime(2023, 12, 31, 23, 59));
    tree.file(".profile", "12345", TempTree::localTime(2024, 2, 29, 0, 0));
    tree.file("a very long file name that goes on and on well past the width of the long name column.txt", "x",
              TempTree::localTime(2024, 3, 1, 12, 0));
    // Names are the file system's bytes: UTF-8 beyond ASCII pads by characters, and a
    // Latin-1 byte that is no UTF-8 at all is listed as it is.
    tree.file("café.txt", "cafe", TempTree::localTime(2024, 4, 2, 8, 15));
    tree.file("日本.txt", "nihon", TempTree::localTime(2024, 4, 3, 16, 30));
    tree.file("caf\xe9.txt", "latin1", TempTree::localTime(2024, 4, 4, 10, 0));
    // A link to a file shows its target's facts, a dangling one its own; a link to a
    // folder is neither a file nor a folder to walk into.
    tree.symlink("report link.txt", "report.txt", TempTree::localTime(2024, 4, 5, 11, 0));
    tree.symlink("dangling link", "no such file", TempTree::localTime(2024, 4, 5, 11, 30));
    tree.symlink("Banana link", "Banana", TempTree::localTime(2024, 4, 5, 12, 0));
    tree.folder("apple");
    tree.file("Banana/song.mp3", std::string(10, 's'), TempTree::localTime(2024, 5, 6, 7, 8));
    tree.hardLink("Banana/song again.mp3", "Banana/song.mp3");
    tree.file("Banana/old.dat", "old", TempTree::localTime(1975, 6, 1, 12, 0)); // before DOS times: "N/A"
    tree.file("Banana/deep/x.tmp", "abc", TempTree::localTime(2024, 5, 6, 19, 45));
    tree.file("Banana/deep/notes.txt", "1", TempTree::localTime(2024, 5, 6, 19, 46));
}

void expectGolden(const std::string& folder, const std::string& name, const std::string& output, const std::string& root)
{
    std::string portable = output;
    const std::string rootName = root.substr(root.rfind('/') + 1);
    for (const auto& [from, to] : {std::pair {root, std::string("ROOT")}, std::pair {rootName, std::string("ROOTNAME")}}) {
        for (std::size_t pos; (pos = portable.find(from)) != std::string::npos;)
            portable.replace(pos, from.size(), to);
    }
    const std::string golden = std::string(LW_FIXTURES_DIR) + "/" + folder + "/" + name;
    if (std::getenv("LW_UPDATE_GOLDEN")) {
        const std::filesystem::path update = std::filesystem::path(LW_GOLDEN_UPDATES_DIR) / folder / name;
        std::filesystem::create_directories(update.parent_path());
        std::ofstream(update, std::ios::binary) << portable;
        ADD_FAILURE() << "LW_UPDATE_GOLDEN: wrote " << update.string() << "; review it against the format rules and copy it over "
                      << golden << " by hand";
        return;
    }
    EXPECT_EQ(portable, readWholeFile(golden)) << "golden " << folder << "/" << name;
}

} // namespace lw::test
