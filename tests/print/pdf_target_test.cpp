/*
 * Writes the text export and the PDF into the same kinds of target and requires both to behave
 * alike, with the text export as the yardstick. For each entry of the table, runInto builds a
 * fresh scratch tree, makes the target, runs the program once and checks that the target kept its
 * shape and that nothing appeared beside it. The test then compares the two outcomes: exit codes,
 * file contents, and what came through a FIFO or standard output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <iostream>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/child_process.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"

namespace {

using lw::test::quoted;
using lw::test::readWholeFile;
using lw::test::TempTree;

// Standard output goes to a file, so that a listing or PDF sent there can be read back afterwards.
// Returns -1 when the run did not exit normally.
int runProgram(const std::string& arguments, const std::string& output)
{
    const std::string command = quoted(LW_BINARY) + " " + arguments + " -q >" + quoted(output) + " 2>/dev/null </dev/null";
    const int status = lw::test::runShell(command);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What a path is, as stat shows it: kind, mode, link count, device, link target.
struct Shape {
    mode_t mode = 0;
    nlink_t links = 0;
    // The device a node stands for (st_rdev), not the one it is stored on.
    dev_t device = 0;
    std::string linkTarget;
    bool operator==(const Shape&) const = default;
};

// A path that does not exist gives the all-zero Shape, which equals no existing path's, since a
// real mode carries the bits of the file's kind.
Shape shapeOf(const std::string& path)
{
    Shape shape;
    struct stat info {};
    // lstat describes a link itself. With stat, a link replaced by a plain file could pass for
    // unchanged.
    if (::lstat(path.c_str(), &info) != 0)
        return shape;
    shape.mode = info.st_mode;
    shape.links = info.st_nlink;
    shape.device = info.st_rdev;
    if (S_ISLNK(info.st_mode)) {
        char target[4096];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        // A failed readlink returns -1, which would turn into a huge length; max makes it an empty
        // target.
        shape.linkTarget.assign(target, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
    }
    return shape;
}

// The table fills this by position: a lone `true` after the watched paths means a FIFO, `false,
// true` means standard output.
struct Target {
    const char* what;
    // Makes the target in `folder`; returns the path to give, or "" when this system
    // does not allow making it.
    std::function<std::string(TempTree&)> make;
    // The paths whose shape must stay and whose contents show what was written.
    std::vector<std::string> watched;
    bool readsFifo = false;     // a reader takes what is written to "fifo"
    bool writesStdout = false;  // what is written arrives on standard output
};

struct Outcome {
    int exitCode = -1;
    std::vector<Shape> shapes;
    // Nodes, FIFOs and links add nothing here, so the indexes do not line up with `shapes`; they
    // do line up between two runs of the same target.
    std::vector<std::string> contents; // of the watched paths that are regular files
    std::string received;              // by the FIFO's reader or on standard output
};

Outcome runInto(const Target& target, const std::string& option)
{
    TempTree scratch;
    scratch.file("tree/a.txt", "a");
    const std::string path = target.make(scratch);
    // The default Outcome, with exit code -1 and no shapes, tells the test that the target could
    // not be made.
    if (path.empty())
        return {};
    std::vector<Shape> before;
    for (const auto& watched : target.watched)
        before.push_back(shapeOf(scratch.path(watched)));

    Outcome outcome;
    std::thread reader;
    // Opening a FIFO for writing blocks until someone reads, and runProgram waits for the program,
    // so the reader has to be running first.
    if (target.readsFifo)
        reader = std::thread([&] { outcome.received = lw::test::readFifoWithin(scratch.path("fifo")); });
    outcome.exitCode = runProgram(quoted(scratch.path("tree")) + " " + option + " " + quoted(path), scratch.path("stdout"));
    // The thread writes into `outcome` and uses `scratch`, so it is joined before either is read
    // or goes away.
    if (reader.joinable())
        reader.join();
    if (target.writesStdout)
        outcome.received = readWholeFile(scratch.path("stdout"));
    for (const auto& watched : target.watched) {
        outcome.shapes.push_back(shapeOf(scratch.path(watched)));
        // Reading a FIFO here could block without a writer. Links are left out as well, since the
        // file behind one is watched under its own name.
        if (S_ISREG(outcome.shapes.back().mode))
            outcome.contents.push_back(readWholeFile(scratch.path(watched)));
    }
    // Catches a target replaced instead of written through: for the file with two links the count
    // would fall from 2 to 1.
    EXPECT_EQ(outcome.shapes, before) << target.what << " with " << option;
    // Nothing else appeared beside the target: no "-", no leftover temporary file.
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(scratch.root().c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            // The listed tree and the captured standard output belong to the test itself.
            if (name != "." && name != ".." && name != "tree" && name != "stdout")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = target.watched;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << target.what << " with " << option;
    return outcome;
}

bool isListing(const std::string& contents)
{
    return contents.starts_with("Directory of");
}

bool isPdf(const std::string& contents)
{
    // The end marker tells a whole PDF from one cut short.
    return contents.starts_with("%PDF-") && contents.find("%%EOF") != std::string::npos;
}

// Making a device node takes privileges that an ordinary user lacks; the empty string then leads
// to the target being skipped.
std::string madeNode(const TempTree& scratch, const std::string& name)
{
    // A node like /dev/null's: writes vanish.
    return ::mknod(scratch.path(name).c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? scratch.path(name) : std::string();
}

TEST(PdfTarget, BehavesAsTheTextExportForEveryKindOfTarget)
{
    const Target targets[] = {
        {"a device node", [](TempTree& s) { return madeNode(s, "node"); }, {"node"}},
        {"a FIFO with a reader", [](TempTree& s) { return ::mkfifo(s.path("fifo").c_str(), 0644) == 0 ? s.path("fifo") : ""; },
         {"fifo"}, true},
        {"a link to a device",
         [](TempTree& s) {
             if (madeNode(s, "node").empty())
                 return std::string();
             s.symlink("link", "node");
             return s.path("link");
         },
         {"node", "link"}},
        {"a link to a file",
         [](TempTree& s) {
             s.file("file", "old", TempTree::defaultTime(), 0640);
             s.symlink("link", "file");
             return s.path("link");
         },
         {"file", "link"}},
        {"-", [](TempTree&) { return std::string("-"); }, {}, false, true},
        {"/dev/stdout", [](TempTree&) { return std::string("/dev/stdout"); }, {}, false, true},
        {"a link to standard output",
         [](TempTree& s) {
             // /proc/self is resolved by the process that opens it, so this link leads to the
             // program's own standard output.
             s.symlink("link", "/proc/self/fd/1");
             return s.path("link");
         },
         {"link"}, false, true},
        {"a read-only file",
         [](TempTree& s) {
             // Whether this can be written depends on the user, as root may write in spite of the
             // mode. The -o run supplies the expected result either way.
             s.file("file", "old", TempTree::defaultTime(), 0444);
             return s.path("file");
         },
         {"file"}},
        {"a file only its owner may read",
         [](TempTree& s) {
             s.file("file", "old", TempTree::defaultTime(), 0600);
             return s.path("file");
         },
         {"file"}},
        {"a file with two links",
         [](TempTree& s) {
             s.file("file", "old");
             // Both names are watched, so the new contents must show under the second one too.
             s.hardLink("second", "file");
             return s.path("file");
         },
         {"file", "second"}},
    };
    for (const Target& target : targets) {
        const Outcome text = runInto(target, "-o");
        const Outcome pdf = runInto(target, "--pdf");
        // Such a target is reported and skipped, so a system that does not allow it does not fail
        // the test.
        if (text.exitCode == -1 && text.shapes.empty()) {
            std::cout << "not made here: " << target.what << "\n";
            continue;
        }
        EXPECT_EQ(pdf.exitCode, text.exitCode) << target.what;
        // Stops here on unequal counts, since the loop indexes both lists together.
        ASSERT_EQ(pdf.contents.size(), text.contents.size()) << target.what;
        // Where the text export's listing arrived, the PDF arrived whole.
        for (std::size_t i = 0; i < text.contents.size(); ++i) {
            // Where no listing arrived, as in a file that could not be written, the PDF run must
            // have left the same contents as the text run.
            if (isListing(text.contents[i]))
                EXPECT_TRUE(isPdf(pdf.contents[i])) << target.what;
            else
                EXPECT_TRUE(pdf.contents[i] == text.contents[i]) << target.what << ": left as it was";
        }
        if (target.readsFifo || target.writesStdout) {
            EXPECT_TRUE(isListing(text.received)) << target.what;
            EXPECT_TRUE(isPdf(pdf.received)) << target.what;
        }
    }
}

} // namespace
