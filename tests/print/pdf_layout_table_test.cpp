#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

#include "support/child_process.h"
#include "support/pdf_words.h"
#include "support/temp_tree.h"

namespace {

using lw::test::PdfText;
using lw::test::quoted;
using lw::test::readPdfWords;
using lw::test::TempTree;
using lw::test::Word;

constexpr double kPointsPerInch = 72;

// A file of 2^63 - 1 bytes where a file system allows one (tmpfs does), reached through
// a link from the tree, whose facts are its target's; removed with the test.
class HugeFile {
public:
    HugeFile()
    {
        std::string pattern = "/dev/shm/lw-huge-XXXXXX";
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0)
            return;
        if (::ftruncate(fd, 0x7fffffffffffffffLL) == 0)
            path_ = pattern;
        else
            ::unlink(pattern.c_str());
        ::close(fd);
    }
    ~HugeFile()
    {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

int run(const std::string& arguments)
{
    const std::string command = quoted(LW_BINARY) + " " + arguments + " -q 2>/dev/null </dev/null";
    const int status = lw::test::runShell(command);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string nameOfLength(char first, std::size_t length)
{
    std::string name(1, first);
    while (name.size() < length)
        name += "abcdefghijklmnopqrstuvwxyz0123456789_-."[name.size() % 39];
    return name;
}

// The tree every option set lists: long names and paths, a huge size, files with image
// and document details, an empty folder.
struct Fixture {
    TempTree scratch;
    HugeFile huge;
    std::vector<std::string> names;   // of the files in the start folder
    std::vector<std::string> folders; // every folder's path as the pages show it

    Fixture()
    {
        const std::string tree = "tree";
        for (const char* name : {"a.txt", "b.txt", "c.dat", "d", "e.md"})
            names.push_back(name);
        names.push_back(nameOfLength('n', 250)); // about the longest name a file system allows
        for (const auto& name : names)
            scratch.file(tree + "/" + name, std::string(names.size() * 7, 'x'));
        names.push_back("photo.jpg");
        scratch.copy(tree + "/photo.jpg", std::string(LW_FIXTURES_DIR) + "/image/exif_photo.jpg");
        names.push_back("summary.doc");
        scratch.copy(tree + "/summary.doc", std::string(LW_FIXTURES_DIR) + "/doc/summary.doc");
        names.push_back("huge.bin");
        if (!huge.path().empty())
            scratch.symlink(tree + "/huge.bin", huge.path());
        else
            scratch.sparseFile(tree + "/huge.bin", 1ull << 43);

        std::string deep = tree;
        for (char level = 'p'; level < 'u'; ++level) {
            deep += '/';
            deep += nameOfLength(level, 60);
        }
        scratch.file(deep + "/inside.txt", "1"); // a path of over 300 bytes
        scratch.folder(tree + "/empty");

        folders.push_back(scratch.path(tree));
        folders.push_back(scratch.path(tree + "/empty"));
        for (std::string folder = deep; folder != tree; folder = folder.substr(0, folder.rfind('/')))
            folders.push_back(scratch.path(folder));
    }
};

struct OptionSet {
    std::string listing; // shared with the text export
    std::string paper;   // printed pages only
    double textRightInches;
};

// Every text of a page column (the words at one x), top to bottom, run together: a name or
// path wrapped over several lines of its column reads whole in it.
std::map<std::pair<int, long>, std::string> columnTexts(const PdfText& pdf)
{
    std::vector<Word> words = pdf.words;
    std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.page != b.page ? a.page < b.page : a.yMin < b.yMin; });
    std::map<std::pair<int, long>, std::string> columns;
    for (const Word& w : words)
        columns[{w.page, std::lround(w.xMin * 2)}] += w.text;
    return columns;
}

bool appearsWhole(const std::map<std::pair<int, long>, std::string>& columns, const std::string& text)
{
    return std::any_of(columns.begin(), columns.end(), [&](const auto& column) { return column.second.find(text) != std::string::npos; });
}

TEST(PdfLayoutTable, NoWordOverlapsOrLeavesTheTextAreaAndNothingIsCut)
{
    const Fixture fixture;
    const std::string font = " --font 'DejaVu Sans'";
    // Each set takes a different path through the layout: one column with every field,
    // the fields that wrap a row, two and four slots with and without details, both
    // orientations and papers, the smallest and largest sizes, folders only flat and as a tree.
    const OptionSet sets[] = {
        {"--font-size 10", "--paper letter", 7.8},
        {"--columns short,long,type,size,date,attr --details image,doc --font-size 12 --exclude '*.tmp' "
         "--header 'A page header text that is long enough to need a second line on the sheet at this size of font, surely'",
         "--paper letter", 7.8},
        {"--columns short,size,date --page-columns 2 --font-size 10 --shade", "--paper a4", 7.8},
        {"--columns short --page-columns 4 --details image,doc --font-size 12", "--paper letter", 7.8},
        {"--columns short,size,attr --page-columns 2 --details image,doc --font-size 8", "--paper a4 --landscape", 10.6},
        {"--columns long,size,date --no-subdirs --font-size 8 --shade", "--paper letter --landscape", 10.6},
        {"--dirs-only --font-size 12 --shade", "--paper a4", 7.8},
        {"--dirs-only --tree --font-size 10", "--paper a4 --landscape", 10.6},
    };
    for (const OptionSet& set : sets) {
        const std::string what = set.listing + " " + set.paper;
        const std::string pdfFile = fixture.scratch.path("out.pdf");
        const std::string txtFile = fixture.scratch.path("out.txt");
        const std::string tree = quoted(fixture.scratch.path("tree"));
        ASSERT_EQ(run(tree + " --pdf " + quoted(pdfFile) + " " + set.listing + " " + set.paper + font), 0) << what;
        ASSERT_EQ(run(tree + " -o " + quoted(txtFile) + " " + set.listing), 0) << what;
        const PdfText pdf = readPdfWords(pdfFile);
        ASSERT_FALSE(pdf.words.empty()) << what;

        const double left = 0.5 * kPointsPerInch;
        const double right = set.textRightInches * kPointsPerInch;
        for (const Word& w : pdf.words) {
            const auto& sheet = pdf.pageSizes[static_cast<std::size_t>(w.page - 1)];
            EXPECT_TRUE(w.xMin >= left - 0.5 && w.xMax <= right + 0.5 && w.yMin >= left - 0.5 && w.yMax <= sheet.second - 18)
                << what << ": '" << w.text << "' at " << w.xMin << "," << w.yMin << "-" << w.xMax << "," << w.yMax << " on page " << w.page;
        }
        for (std::size_t i = 0; i < pdf.words.size(); ++i) {
            for (std::size_t j = i + 1; j < pdf.words.size(); ++j) {
                const Word& a = pdf.words[i];
                const Word& b = pdf.words[j];
                const bool overlap = a.page == b.page && a.xMin < b.xMax - 0.3 && b.xMin < a.xMax - 0.3 && a.yMin < b.yMax - 0.3 &&
                                     b.yMin < a.yMax - 0.3;
                EXPECT_FALSE(overlap) << what << ": '" << a.text << "' and '" << b.text << "' on page " << a.page;
            }
        }

        const auto columns = columnTexts(pdf);
        const bool foldersOnly = set.listing.find("--dirs-only") != std::string::npos;
        const bool tree_ = set.listing.find("--tree") != std::string::npos;
        const bool oneFolder = set.listing.find("--no-subdirs") != std::string::npos;
        if (!foldersOnly) {
            for (const auto& name : fixture.names)
                EXPECT_TRUE(appearsWhole(columns, name)) << what << ": " << name;
        }
        for (const auto& folder : fixture.folders) {
            const std::string shown = tree_ ? folder.substr(folder.rfind('/') + 1) : folder;
            if (!oneFolder || folder == fixture.folders.front()) {
                EXPECT_TRUE(appearsWhole(columns, shown)) << what << ": " << shown;
            }
        }
        EXPECT_EQ(lw::test::lastLineStartingWith(pdf, "Total:"),
                  lw::test::lastExportLineSqueezed(lw::test::readWholeFile(txtFile), "Total: "))
            << what;
    }
}

} // namespace
