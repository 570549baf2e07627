/*
 * Checks how the extension of a file name selects the kinds of detail, and what BuildDetailLines
 * returns for files in a temporary folder. The first test works on strings alone. The other two
 * open the folder as a descriptor, pass it with a bare file name, and close it after the last call
 * that uses it.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "details/detail_lines.h"
#include "support/temp_tree.h"
#include "support/test_locales.h"

namespace {

using lw::test::TempTree;

struct ListCase {
    const char* name;
    bool version;
    bool image;
    bool document;
};

TEST(DetailLines, ExtensionIsFoundAnywhereInTheListText)
{
    // The lists are searched as plain text, so a piece of an entry counts: ".JPE" lies within
    // ".JPEG" and ".XL" within ".XLS". "name." matches all three lists, while "Makefile", which
    // has no dot, must match none.
    const ListCase cases[] = {
        {"photo.tif", false, true, false},  {"photo.JPE", false, true, false}, {"report.docx", false, false, false},
        {"name.", true, true, true},        {"x.EX", true, false, false},      {"a.xl", false, false, true},
        {"notes.txt", false, false, false}, {"Makefile", false, false, false}, {"lib.Dll", true, false, false},
    };
    for (const auto& c : cases) {
        const std::string e = lw::upperExtension(c.name);
        EXPECT_EQ(lw::ExtensionInList(e, ".EXE .DLL .OCX .TLB .OLB .DRV .BPL .DPL .CPL"), c.version) << c.name;
        EXPECT_EQ(lw::ExtensionInList(e, ".JPG .JPEG .TIFF .GIF .BMP .PNG .WMF .EMF .TGA .ICO .PCX"), c.image) << c.name;
        EXPECT_EQ(lw::ExtensionInList(e, ".DOC .XLS"), c.document) << c.name;
    }
}

TEST(DetailLines, PrintedListingsAlsoAskSystemDrivers)
{
    TempTree tree;
    tree.copy("Setup.sys", LW_FIXTURES_DIR "/pe/translations32.dll");
    lw::ListingOptions options;
    options.VerInfo = true;
    const int folder = ::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const auto printed = lw::BuildDetailLines(folder, "Setup.sys", lw::OutputKind::Print, options, lw::test::usLocale());
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].Kind, lw::DetailKind::Version);
    EXPECT_EQ(printed[0].Fields.size(), 3u);
    // Same folder, file and options as above: the output kind alone makes the result empty.
    EXPECT_TRUE(lw::BuildDetailLines(folder, "Setup.sys", lw::OutputKind::Export, options, lw::test::usLocale()).empty());
    ::close(folder);
}

TEST(DetailLines, TerabyteOfNothingIsNoSong)
{
    TempTree tree;
    // The file is sparse, so its 1 TiB takes almost no disk space, but a search through all of it
    // would stall the test.
    tree.sparseFile("huge.mp3", 1ull << 40);
    lw::ListingOptions options;
    options.MP3Info = true;
    const int folder = ::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const auto lines = lw::BuildDetailLines(folder, "huge.mp3", lw::OutputKind::Export, options, lw::test::usLocale());
    ::close(folder);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Fields, (std::vector<std::string> {"", "", "", "0:00"}));
}

} // namespace
