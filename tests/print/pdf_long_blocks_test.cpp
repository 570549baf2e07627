#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <thread>

#include "support/child_process.h"
#include "support/pdf_words.h"
#include "support/temp_tree.h"

namespace {

using lw::test::PdfText;
using lw::test::readPdfWords;
using lw::test::TempTree;
using lw::test::Word;

constexpr double kSheetMargin = 0.4 * 72; // points every word keeps from the sheet's edges
constexpr int kFiles = 30;

// A path of `bytes` bytes below `base`, made of folders of at most 200 bytes.
std::string deepFolder(const std::string& base, std::size_t bytes)
{
    std::string path = base;
    for (char letter = 'a'; path.size() < bytes; ++letter) {
        const std::size_t length = std::min<std::size_t>(200, bytes - path.size() - 1);
        path += '/';
        path.append(std::max<std::size_t>(length, 1), letter);
    }
    return path;
}

struct Case {
    std::string what;
    std::string paper;     // libpaper's name: the command line names no A5
    std::string arguments; // everything but the output
    std::string pdf;
    std::string errors;
    int exitCode = -1;
};

std::string pageOptions(int points, int columns)
{
    std::string options = " --font 'Liberation Sans' --font-size " + std::to_string(points);
    if (columns == 2)
        options += " --columns short,size,date --page-columns 2";
    else if (columns == 4)
        options += " --columns short --page-columns 4";
    return options;
}

// What is wrong with the pages of one case: words outside the sheet less its margin, words
// over one another, file rows missing or printed twice.
std::vector<std::string> problems(const PdfText& pdf, const std::vector<std::string>& names)
{
    std::vector<std::string> found;
    std::map<int, std::vector<const Word*>> pages;
    for (const Word& w : pdf.words) {
        const auto& sheet = pdf.pageSizes[static_cast<std::size_t>(w.page - 1)];
        if (w.xMin < kSheetMargin || w.yMin < kSheetMargin || w.xMax > sheet.first - kSheetMargin || w.yMax > sheet.second - kSheetMargin) {
            std::ostringstream where;
            where << "'" << w.text.substr(0, 40) << "' outside the sheet at " << w.xMin << "," << w.yMin << "-" << w.xMax << ","
                  << w.yMax << " on page " << w.page;
            found.push_back(where.str());
        }
        pages[w.page].push_back(&w);
    }
    for (const auto& [page, words] : pages) {
        for (std::size_t i = 0; i < words.size(); ++i) {
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                const Word& a = *words[i];
                const Word& b = *words[j];
                if (a.xMin < b.xMax - 0.3 && b.xMin < a.xMax - 0.3 && a.yMin < b.yMax - 0.3 && b.yMin < a.yMax - 0.3) {
                    std::ostringstream overlap;
                    overlap << "'" << a.text.substr(0, 40) << "' over '" << b.text.substr(0, 40) << "' on page " << page;
                    found.push_back(overlap.str());
                }
            }
        }
    }
    for (const std::string& name : names) {
        const auto count = std::count_if(pdf.words.begin(), pdf.words.end(), [&](const Word& w) { return w.text == name; });
        if (count != 1)
            found.push_back(name + " printed " + std::to_string(count) + " times");
    }
    return found;
}

// Blocks that repeat on every page (the heading with a long start path or page header, a
// long folder's continued path) leave room for the rows on every paper, size and column
// count, and nothing leaves the sheet or lies over another text.
TEST(PdfLongBlocks, EveryRowAndHeadingStaysOnTheSheet)
{
    TempTree scratch;
    std::vector<std::string> names;
    for (int i = 0; i < kFiles; ++i)
        names.push_back(lw::test::numbered("row", i, ".txt"));
    const std::string longStart = deepFolder(scratch.path("start"), 4000);
    const std::string longSub = deepFolder(scratch.path("sub"), 4000);
    for (const std::string& name : names) {
        scratch.file(longStart.substr(scratch.root().size() + 1) + "/" + name, "12345");
        scratch.file(longSub.substr(scratch.root().size() + 1) + "/" + name, "12345");
    }
    scratch.file("short/a.txt", "1");
    for (const std::string& name : names)
        scratch.file("short/" + name, "123");
    std::string header;
    for (int i = 0; header.size() < 3000; ++i)
        header += "header" + std::to_string(i) + " ";
    header.resize(3000);

    struct Block {
        std::string what;
        std::string arguments;
    } blocks[] = {
        {"a 4,000-byte start path", lw::test::quoted(longStart) + " --no-subdirs"},
        {"a 4,000-byte subfolder", lw::test::quoted(scratch.path("sub")) + " --exclude-empty"},
        {"a 3,000-character page header", lw::test::quoted(scratch.path("short")) + " --no-subdirs --header " + lw::test::quoted(header)},
    };
    std::vector<Case> cases;
    for (const Block& block : blocks) {
        for (const char* paper : {"letter", "a4", "a5"}) {
            for (const int points : {8, 10, 12}) {
                for (const int columns : {1, 2, 4}) {
                    Case c;
                    c.what = block.what + " on " + paper + " at " + std::to_string(points) + " pt in " + std::to_string(columns) + " columns";
                    c.pdf = scratch.path("out" + std::to_string(cases.size()) + ".pdf");
                    c.errors = scratch.path("err" + std::to_string(cases.size()) + ".txt");
                    c.paper = paper;
                    c.arguments = block.arguments + pageOptions(points, columns);
                    cases.push_back(c);
                }
            }
        }
    }
    // The runs are independent: eight at a time keep the table within seconds.
    std::atomic<std::size_t> next = 0;
    std::vector<std::thread> workers;
    for (int w = 0; w < 8; ++w) {
        workers.emplace_back([&] {
            for (std::size_t i; (i = next++) < cases.size();) {
                Case& c = cases[i];
                // No print server is reached, so the sheet is libpaper's.
                const std::string command = "CUPS_SERVER=/nonexistent/listwright-tests/cups.sock PRINTER= LPDEST= PAPERCONF=/nonexistent PAPERSIZE=" +
                    c.paper + " " + lw::test::quoted(LW_BINARY) + " " + c.arguments + " --pdf " + lw::test::quoted(c.pdf) + " -q 2>" + lw::test::quoted(c.errors) + " </dev/null";
                const int status = lw::test::runShell(command);
                c.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();

    for (const Case& c : cases) {
        ASSERT_EQ(c.exitCode, 0) << c.what << ": " << lw::test::readWholeFile(c.errors);
        const PdfText pdf = readPdfWords(c.pdf);
        ASSERT_FALSE(pdf.words.empty()) << c.what;
        std::vector<std::string> expected = names;
        if (c.what.find("header") != std::string::npos)
            expected.push_back("a.txt");
        const std::vector<std::string> found = problems(pdf, expected);
        EXPECT_TRUE(found.empty()) << c.what << ": " << found.size() << " problems, the first: " << found.front();
        // The heading leaves room for rows: far fewer pages than rows.
        EXPECT_LE(pdf.pageSizes.size(), 8u) << c.what;
    }
}

} // namespace
