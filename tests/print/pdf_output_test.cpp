/*
 * Runs the built program as a separate process with --pdf and judges it from outside: page sizes,
 * word positions, font names, exit codes, error text and the files left in the output folder.
 * Tests that need a finished run go through runCli, which waits for the program and collects its
 * stderr, then read the pages back with readPdfWords. The cancellation test uses startPdfRun
 * instead, which returns while the PDF is still being written, so that a signal can hit it midway.
 * Positions are in points, 72 to the inch, measured from the top left of the sheet.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sstream>
#include <map>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

#include "print/listing_family.h"
#include "support/child_process.h"
#include "support/gui_application.h"
#include "support/pdf_words.h"
#include "support/temp_tree.h"
#include "support/wait_until.h"

namespace {

using lw::test::commandOutput;
using lw::test::lastLineStartingWith;
using lw::test::PdfText;
using lw::test::quoted;
using lw::test::readPdfWords;
using lw::test::Word;

using lw::test::readWholeFile;
using lw::test::TempTree;

// The exit code stays -1 for a run that did not exit by itself, so it matches none of the codes
// the tests expect.
struct CliResult {
    int exitCode = -1;
    std::string stderrText;
};

// Both strings go into the shell command as they are: callers quote the paths in `arguments`, and
// `environment` must be assignments ending in a space, such as "PAPERSIZE=a4 ", since the
// program's name follows directly.
CliResult runCli(const TempTree& scratch, const std::string& arguments, const std::string& environment = {})
{
    // Each run in the same scratch tree overwrites this file, so the text is read before the
    // function returns.
    const std::string errors = scratch.path("stderr.txt");
    const std::string command = environment + quoted(LW_BINARY) + " " + arguments + " 2>" + quoted(errors) + " </dev/null";
    const int status = lw::test::runShell(command);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readWholeFile(errors)};
}

// A tree of several folders whose files have names that are one word each.
std::vector<std::string> buildNamedTree(TempTree& scratch, int files)
{
    std::vector<std::string> names;
    for (int i = 0; i < files; ++i) {
        char name[32];
        // Four digits make every name 12 characters long, as in "file0007.txt"; the layout test
        // picks file names out of the page's words by that length.
        std::snprintf(name, sizeof name, "file%04d.txt", i);
        names.push_back(name);
        // Files go round five folders, so neighbours in number lie in different ones. Sizes vary
        // with the number: file 0 is empty, file 100 has 3700 bytes, and file 136 wraps round to
        // 32 (5032 % 5000).
        scratch.file("tree/folder" + std::to_string(i % 5) + "/" + name, std::string(static_cast<std::size_t>(i * 37 % 5000), 'x'));
    }
    return names;
}

TEST(PdfOutput, WordsStandWhereTheLayoutPutsThem)
{
    TempTree scratch;
    const auto names = buildNamedTree(scratch, 260);
    const std::string pdf = scratch.path("out.pdf");
    const std::string tree = quoted(scratch.path("tree"));
    const auto result = runCli(scratch, tree + " --pdf " + quoted(pdf) + " --paper letter --columns short,size,date --page-columns 2 --shade");
    ASSERT_EQ(result.exitCode, 0) << result.stderrText;
    const PdfText text = readPdfWords(pdf);
    // Several pages are needed for the checks on repeated headings and the bottom limit to mean
    // anything.
    ASSERT_GE(text.pageSizes.size(), 3u);
    for (const auto& size : text.pageSizes) {
        EXPECT_NEAR(size.first, 612, 0.5); // Letter, 8.5 x 11 inches
        EXPECT_NEAR(size.second, 792, 0.5);
    }

    // The heading at half an inch from the left and top edges of every page.
    for (const Word& w : text.words) {
        // Only words near the left margin are held to the top position; the count below covers the
        // word wherever it stands.
        if (w.text == "Directory" && std::abs(w.xMin - 36) < 1) {
            EXPECT_NEAR(w.yMin, 36, 2.5) << "page " << w.page;
        }
    }
    EXPECT_EQ(std::count_if(text.words.begin(), text.words.end(), [](const Word& w) { return w.text == "Directory"; }),
              static_cast<long>(text.pageSizes.size()));

    // Every file exactly once, in one of the two slots: 0.5 and 4.25 inches.
    std::map<std::string, int> seen;
    std::map<int, int> slots;
    for (const Word& w : text.words) {
        // rfind with position 0 is a prefix test. The length leaves out other words with that
        // beginning, such as "files".
        if (w.text.rfind("file", 0) == 0 && w.text.size() == 12) {
            ++seen[w.text];
            // Rounding to whole points gathers names whose left edges differ by a fraction into
            // one slot: 0.5 inch is 36 points, 4.25 inches are 306.
            ++slots[static_cast<int>(std::lround(w.xMin))];
        }
    }
    // Compared before the loop, because seen[name] adds an entry with count 0 for a name that is
    // missing. Equal sizes and a count of 1 for each name together rule out lost, doubled and
    // unknown names.
    EXPECT_EQ(seen.size(), names.size());
    for (const auto& name : names)
        EXPECT_EQ(seen[name], 1) << name;
    // This too comes before the lookups, which would create the slots 36 and 306 if no word stood
    // there.
    EXPECT_EQ(slots.size(), 2u);
    EXPECT_GT(slots[36], 0);
    EXPECT_GT(slots[306], 0);

    // Nothing but the grand totals below the bottom limit of 10.25 inches.
    const auto totals = std::find_if(text.words.rbegin(), text.words.rend(), [](const Word& w) { return w.text == "Total:"; });
    // The search ran backwards, so this is the last "Total:" in the document. The loop below
    // dereferences it, hence the stop when there is none.
    ASSERT_NE(totals, text.words.rend());
    for (const Word& w : text.words) {
        // 10.25 inches times 72 is 738 points. A word starting at or below that must share the
        // page and the line of the grand totals, within half a point.
        if (w.yMin >= 738) {
            EXPECT_TRUE(w.page == totals->page && std::abs(w.yMin - totals->yMin) < 0.5) << w.text << " on page " << w.page;
        }
    }

    // The same totals as the text export of the same tree.
    const std::string txt = scratch.path("out.txt");
    ASSERT_EQ(runCli(scratch, tree + " -o " + quoted(txt) + " --columns short,size,date").exitCode, 0);
    const std::string exported = lw::test::lastExportLineSqueezed(readWholeFile(txt), "Total: ");
    // Two empty strings would compare equal on the next line and hide a missing totals line.
    ASSERT_NE(exported, "");
    EXPECT_EQ(lastLineStartingWith(text, "Total:"), exported);
}

TEST(PdfOutput, PaperAndOrientation)
{
    TempTree scratch;
    scratch.file("tree/a.txt", "a");
    struct Case {
        std::string options;
        // Sizes in points: A4 is 210 x 297 mm, and 210 / 25.4 * 72 gives 595.3. Landscape swaps
        // Letter's width and height.
        double width, height;
    } cases[] = {{"--paper a4", 595.3, 841.9}, {"--paper legal", 612, 1008}, {"--paper letter --landscape", 792, 612}};
    for (const auto& c : cases) {
        const std::string pdf = scratch.path("out.pdf");
        ASSERT_EQ(runCli(scratch, quoted(scratch.path("tree")) + " --pdf " + quoted(pdf) + " " + c.options).exitCode, 0) << c.options;
        const PdfText text = readPdfWords(pdf);
        ASSERT_EQ(text.pageSizes.size(), 1u) << c.options;
        EXPECT_NEAR(text.pageSizes[0].first, c.width, 0.5) << c.options;
        EXPECT_NEAR(text.pageSizes[0].second, c.height, 0.5) << c.options;
    }
    // An unknown paper, and below it two outputs asked for at once, must end with exit code 2.
    const auto bad = runCli(scratch, quoted(scratch.path("tree")) + " --pdf " + quoted(scratch.path("x.pdf")) + " --paper b5");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(runCli(scratch, quoted(scratch.path("tree")) + " --pdf a.pdf -o b.txt").exitCode, 2);
}

// Where the system's paper comes from when --paper is not given: libpaper's variable, the
// file it names, else the locale (C.UTF-8, the tests' locale, is metric). No print server
// is reached, so no default printer comes first.
TEST(PdfOutput, TheSystemsPaperUnlessThePaperOptionChoosesOne)
{
    TempTree scratch;
    scratch.file("tree/a.txt", "a");
    // The name is found only by a reader that skips the comment and the blank line, trims the
    // spaces and ignores the capital letter.
    scratch.file("papersize", "# the site's paper\n\n  Letter  \n");
    const std::string noPrinter = "CUPS_SERVER=/nonexistent/listwright-tests/cups.sock PRINTER= LPDEST= ";
    // PAPERSIZE is emptied so that a value inherited from the tester's environment cannot take the
    // place of the file.
    const std::string paperFile = "PAPERSIZE= PAPERCONF=" + quoted(scratch.path("papersize")) + " ";
    // Without an option the environment decides, and an unknown name there ends at the locale's
    // A4. The last three cases set the option against the environment, and the option wins.
    struct Case {
        std::string environment, options;
        double width, height;
    } cases[] = {
        {"PAPERSIZE=a4 ", "", 595.3, 841.9},
        {"PAPERSIZE=letter ", "", 612, 792},
        {paperFile, "", 612, 792},
        {"PAPERSIZE=no-such-paper ", "", 595.3, 841.9},
        {"PAPERSIZE=a4 ", "--paper letter", 612, 792},
        {"PAPERSIZE=letter ", "--paper a4", 595.3, 841.9},
        {paperFile, "--paper legal", 612, 1008},
    };
    for (const auto& c : cases) {
        const std::string pdf = scratch.path("out.pdf");
        const auto result = runCli(scratch, quoted(scratch.path("tree")) + " --pdf " + quoted(pdf) + " " + c.options, noPrinter + c.environment);
        ASSERT_EQ(result.exitCode, 0) << c.environment << c.options << result.stderrText;
        const PdfText text = readPdfWords(pdf);
        ASSERT_EQ(text.pageSizes.size(), 1u);
        EXPECT_NEAR(text.pageSizes[0].first, c.width, 0.5) << c.environment << c.options;
        EXPECT_NEAR(text.pageSizes[0].second, c.height, 0.5) << c.environment << c.options;
    }
}

// A family that is not installed is drawn in the one the desktop matches for it, and never
// in a face without the letters or without bold: headings and totals are in bold.
TEST(PdfOutput, AFontThatIsNotInstalledGivesTheDesktopsMatch)
{
    // Qt's font database needs a GUI application object in this process, so it comes before the
    // first hasFamily call.
    lw::test::guiApplication();
    TempTree scratch;
    scratch.file("tree/a.txt", "a");
    for (const char* family : {"No Such Font", "Arial", "Symbol"}) {
        // An installed family needs no match, so which names are tried depends on the machine.
        if (QFontDatabase::hasFamily(family))
            continue;
        const std::string pdf = scratch.path("out.pdf");
        const auto result = runCli(scratch, quoted(scratch.path("tree")) + " --pdf " + quoted(pdf) + " --font " + quoted(family));
        ASSERT_EQ(result.exitCode, 0) << result.stderrText;
        // The expected family is worked out here, in the test's process, and compared with the
        // fonts named in the PDF that the other process wrote.
        const QString drawnIn = lw::listingFamily(family);
        EXPECT_TRUE(lw::isListingTextFace(drawnIn)) << family << " -> " << drawnIn.toStdString();
        const std::vector<std::string> fonts = lw::test::pdfFontNames(pdf);
        EXPECT_TRUE(lw::test::areRegularAndBoldOf(fonts, drawnIn.toStdString()))
            << family << " -> " << drawnIn.toStdString() << ": " << ::testing::PrintToString(fonts);
        EXPECT_NE(lastLineStartingWith(readPdfWords(pdf), "Total:"), "");
    }
}

// A folder that cannot be opened gives the same empty list as an empty one, so tests that expect
// emptiness create the folder first. Sorting makes the result comparable, as readdir promises no
// order.
std::vector<std::string> folderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Whether process `pid` has a file open in `folder`: the PDF being written there, named or not.
bool writesInFolder(pid_t pid, const std::string& folder)
{
    const std::string descriptors = "/proc/" + std::to_string(pid) + "/fd";
    for (const std::string& entry : folderEntries(descriptors)) {
        char target[4096];
        // readlink adds no terminating zero, so the string is built from the length. A descriptor
        // closed since the listing gives -1 and is passed over.
        const ssize_t length = ::readlink((descriptors + "/" + entry).c_str(), target, sizeof target);
        // The slash keeps a folder "out" from matching a path in "outer".
        if (length > 0 && std::string(target, static_cast<std::size_t>(length)).rfind(folder + "/", 0) == 0)
            return true;
    }
    return false;
}

// A run of the program writing a PDF of `tree` into `out/list.pdf`, started in the background.
pid_t startPdfRun(const TempTree& scratch)
{
    // No shell stands between, so the pid returned is the program's own: signals reach it directly
    // and its /proc entry shows its open files.
    const pid_t child = ::fork();
    if (child == 0) {
        const int errors = ::open(scratch.path("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(errors, STDERR_FILENO);
        ::execl(LW_BINARY, LW_BINARY, scratch.path("tree").c_str(), "--pdf", scratch.path("out/list.pdf").c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Until the run has begun its file.
    EXPECT_TRUE(lw::test::waitUntil(std::chrono::seconds(30), [&] { return writesInFolder(child, scratch.path("out")); }))
        << "the PDF run began no file";
    // The pid is returned even when the wait ran out, and the caller has to signal and reap the
    // child.
    return child;
}

TEST(PdfOutput, UnwritablePathGivesTheSystemErrorAndLeavesNothing)
{
    TempTree scratch;
    scratch.file("tree/a.txt", "a");
    // A folder under the name of the PDF makes the target impossible to write as a file.
    scratch.folder("out/taken.pdf");
    struct Case {
        std::string path;
        const char* description;
    } cases[] = {{scratch.path("no/such/folder/out.pdf"), "No such file or directory"},
                 {scratch.path("out/taken.pdf"), "Is a directory"},
                 {"/dev/full", "No space left on device"}};
    // /dev/full opens normally and fails only on writing, so its error arises later than those of
    // the two paths before it.
    for (const auto& c : cases) {
        const auto result = runCli(scratch, quoted(scratch.path("tree")) + " --pdf " + quoted(c.path));
        EXPECT_EQ(result.exitCode, 2) << c.path;
        EXPECT_NE(result.stderrText.find(c.path + ": " + c.description), std::string::npos) << result.stderrText;
    }
    // Only the folder made above remains, with no partial file beside it.
    EXPECT_EQ(folderEntries(scratch.path("out")), std::vector<std::string> {"taken.pdf"});
}

TEST(PdfOutput, CtrlCOrAKillLeavesNoFile)
{
    TempTree scratch;
    for (int i = 0; i < 4000; ++i)
        scratch.file("tree/f" + std::to_string(i / 100) + "/file-with-a-longer-name-" + std::to_string(i) + ".txt");
    // It must exist and be empty: the program writes into it, and a missing folder would look
    // empty to folderEntries.
    scratch.folder("out");

    pid_t child = startPdfRun(scratch);
    ::kill(child, SIGINT);
    int status = lw::test::waitForExit(child);
    ASSERT_TRUE(WIFEXITED(status));
    // 128 plus SIGINT's number 2. The program has caught the signal and exited by itself, which
    // WIFEXITED confirms.
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_NE(readWholeFile(scratch.path("stderr.txt")).find(" Printing canceled"), std::string::npos);
    EXPECT_TRUE(folderEntries(scratch.path("out")).empty());

    // A kill gives the program no chance to clean up: the unfinished file never had a name.
    child = startPdfRun(scratch);
    ::kill(child, SIGKILL);
    status = lw::test::waitForExit(child);
    // SIGKILL cannot be caught, so the run must show as ended by a signal; a normal exit would
    // mean it finished before the kill.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(folderEntries(scratch.path("out")), std::vector<std::string> {});
}

} // namespace
