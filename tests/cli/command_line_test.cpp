#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fcntl.h>
#include <filesystem>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <wchar.h>

#include "support/child_process.h"
#include "support/deep_chain.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"
#include "support/wait_until.h"

namespace {

using lw::test::TempTree;
using lw::test::quoted;
using lw::test::readToEnd;
using lw::test::readWithin;
using lw::test::runShell;
using lw::test::waitForExit;
using lw::test::readWholeFile;
using lw::test::waitUntil;

struct CliResult {
    int exitCode = -1;
    std::string stderrText;
};

CliResult runCli(const TempTree& scratch, const std::string& arguments, const std::string& environment = "")
{
    const std::string errors = scratch.path("stderr.txt");
    const std::string command = environment + " " + quoted(LW_BINARY) + " " + arguments + " 2>" + quoted(errors) + " </dev/null";
    const int status = runShell(command);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readWholeFile(errors)};
}

TEST(CommandLine, RefusesAStartFolderThatIsNoFolderWithoutCreatingTheFile)
{
    TempTree scratch;
    scratch.file("plain.txt", "x");
    for (const std::string& folder : {scratch.path("missing"), scratch.path("plain.txt")}) {
        const auto result = runCli(scratch, quoted(folder) + " -o " + quoted(scratch.path("out.txt")));
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.stderrText.find(folder), std::string::npos) << result.stderrText;
        EXPECT_NE(::access(scratch.path("out.txt").c_str(), F_OK), 0);
    }
}

// A shell can stand in a folder that has since been deleted: "." then names nothing, and
// no other folder may be listed in its place.
TEST(CommandLine, RefusesAStartInADeletedCurrentFolder)
{
    TempTree scratch;
    scratch.folder("gone");
    const std::string gone = quoted(scratch.path("gone"));
    const auto result = runCli(scratch, ". -o " + quoted(scratch.path("x.txt")), "cd " + gone + " && rmdir " + gone + " &&");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.stderrText, "listwright: the current folder no longer exists\n");
    EXPECT_NE(::access(scratch.path("x.txt").c_str(), F_OK), 0);
}

// Every output that cannot be made or written ends the run with 2 and the system's words:
// the export, the compare report and standard output, whose last bytes go out only at
// the end.
TEST(CommandLine, ReportsOutputFailuresWithTheSystemDescription)
{
    TempTree scratch;
    scratch.file("tree/a.txt", "x");
    const std::string tree = quoted(scratch.path("tree"));
    ASSERT_EQ(runCli(scratch, tree + " -o " + quoted(scratch.path("catalogue.json"))).exitCode, 0);
    const std::string compare = "--compare " + quoted(scratch.path("catalogue.json")) + " " + tree;
    struct Case {
        std::string arguments;
        std::string message;
    } cases[] = {{tree + " -o " + quoted(scratch.path("no/such/folder/out.txt")),
                  scratch.path("no/such/folder/out.txt") + ": No such file or directory"},
                 {tree + " -o /dev/full", "/dev/full: No space left on device"},
                 {tree + " -o - > /dev/full", "standard output: No space left on device"},
                 {compare + " -o /dev/full", "/dev/full: No space left on device"},
                 {compare + " > /dev/full", "standard output: No space left on device"},
                 {"--help > /dev/full", "standard output: No space left on device"}};
    for (const auto& c : cases) {
        const auto result = runCli(scratch, c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments;
        EXPECT_EQ(result.stderrText, "listwright: " + c.message + "\n") << c.arguments;
    }
}

// Standard output named as the output file is written where the shell sent it: appended
// to a log opened with ">>", never truncated.
TEST(CommandLine, StandardOutputAsTheFileKeepsTheRedirection)
{
    TempTree scratch;
    scratch.file("tree/a.txt", "x");
    for (const std::string output : {"/dev/stdout", "-"}) {
        scratch.file("log.txt", "earlier line\n");
        const auto result = runCli(scratch, quoted(scratch.path("tree")) + " -o " + output + " >> " + quoted(scratch.path("log.txt")),
                                   "cd " + quoted(scratch.root()) + " &&");
        EXPECT_EQ(result.exitCode, 0) << result.stderrText;
        const std::string log = readWholeFile(scratch.path("log.txt"));
        EXPECT_EQ(log.rfind("earlier line\nDirectory of: " + scratch.path("tree") + "/*.*\r\n", 0), 0u) << output << ": " << log;
        EXPECT_NE(log.find("Total: 1 directories;  1 files;  1 bytes\r\n"), std::string::npos) << log;
        EXPECT_NE(::access(scratch.path("-").c_str(), F_OK), 0) << "a file named \"-\" was written";
    }
}

TEST(CommandLine, RejectsBadUsage)
{
    TempTree scratch;
    scratch.folder("tree");
    for (const std::string& args : {std::string("--levels 11"), std::string("--sort name"), std::string("--from 2024-02-30"),
                                    std::string("--bogus"), std::string("--columns long,colour")}) {
        const auto result = runCli(scratch, quoted(scratch.path("tree")) + " -o " + quoted(scratch.path("o.txt")) + " " + args);
        EXPECT_EQ(result.exitCode, 2) << args;
        EXPECT_FALSE(result.stderrText.empty());
    }
}

TEST(CommandLine, UseSettingsReadsTheStoredOptions)
{
    TempTree scratch;
    scratch.file("tree/a.txt", "x");
    scratch.file("tree/b.dat", "yy");
    scratch.file("config/Quillon/Tabulist.conf", "[General]\nIncludeFiles=*.txt\nIncludeSub=0\nFileDate=0\n");
    const std::string env = "XDG_CONFIG_HOME=" + quoted(scratch.path("config"));
    const auto result = runCli(scratch, quoted(scratch.path("tree")) + " -o " + quoted(scratch.path("o.txt")) + " --use-settings", env);
    ASSERT_EQ(result.exitCode, 0) << result.stderrText;
    const std::string listing = readWholeFile(scratch.path("o.txt"));
    EXPECT_NE(listing.find("Directory of: " + scratch.path("tree") + "/*.txt\r\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Total: 1 files;  1 bytes"), std::string::npos) << listing;
}

// Runs the program with stderr (and stdin, stdout) on a pseudo-terminal of `columns`
// columns: what the terminal was sent, and the exit status.
std::pair<std::string, int> runOnTerminal(const std::vector<std::string>& arguments, unsigned short columns)
{
    winsize size {};
    size.ws_col = columns;
    size.ws_row = 24;
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, &size);
    if (child == 0) {
        std::vector<char*> argv {const_cast<char*>(LW_BINARY)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(LW_BINARY, argv.data());
        ::_exit(127);
    }
    if (child < 0)
        return {"forkpty failed", -1};
    std::string shown;
    char buffer[4096];
    // The terminal's reading end reports an error, not an end, once the child has gone.
    for (ssize_t n; (n = readWithin(terminal, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, static_cast<std::size_t>(n));
    ::close(terminal);
    const int status = waitForExit(child);
    return {shown, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The progress line shows folder names on the terminal: control characters in them (here
// a clear-screen sequence, a carriage return and a C1 sequence start, as a character and as
// a stray byte) are shown escaped there; the text listing shows each control character as
// U+FFFD and keeps the stray byte, part of the name's bytes.
TEST(CommandLine, ProgressLineEscapesControlCharactersOfNames)
{
    TempTree scratch;
    const std::string name = "e\x1b[2J\r\xc2\x9b" "1m\x9b" "x";
    scratch.file("tree/" + name + "/a.txt", "x");
    const auto [shown, exitCode] = runOnTerminal({scratch.path("tree/" + name), "-o", scratch.path("out.txt")}, 400);
    EXPECT_EQ(exitCode, 0) << shown;
    EXPECT_NE(shown.find("listwright: " + scratch.path("tree/") + "e\\x1b[2J\\x0d\\xc2\\x9b1m\\x9bx"), std::string::npos) << shown;
    EXPECT_EQ(shown.find(name), std::string::npos);
    const std::string mark = "\xEF\xBF\xBD";
    const std::string listed = "e" + mark + "[2J" + mark + mark + "1m\x9bx";
    EXPECT_NE(readWholeFile(scratch.path("out.txt")).find("Directory of: " + scratch.path("tree/" + listed) + "/*.*\r\n"), std::string::npos);
}

// Columns of a UTF-8 text as the C library's wcswidth counts them.
int terminalColumns(const std::string& text)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    std::wstring wide(text.size() + 1, L'\0');
    const std::size_t length = std::mbstowcs(wide.data(), text.c_str(), wide.size());
    if (length == static_cast<std::size_t>(-1))
        return -1;
    return ::wcswidth(wide.c_str(), length);
}

// The progress line counts folders listed of all and files so far, ends showing the last
// state (however the redraws were throttled), and never outgrows the terminal's width in
// columns, so it never wraps and leaves a stale line behind: CJK characters take two each.
TEST(CommandLine, ProgressCountsFoldersAndFilesInTheTerminalsColumns)
{
    TempTree scratch;
    std::string wideName;
    for (int i = 0; i < 30; ++i)
        wideName += "写真";
    const std::string start = "tree/" + wideName;
    for (const char* file : {"top.txt", "a/1.txt", "a/2.txt", "a/3.txt", "b/x.txt"})
        scratch.file(start + "/" + file, "x");
    constexpr unsigned short kColumns = 60;
    const auto [shown, exitCode] = runOnTerminal({scratch.path(start), "-o", scratch.path("out.txt")}, kColumns);
    ASSERT_EQ(exitCode, 0) << shown;

    std::vector<std::string> frames;
    for (std::size_t pos = 0; (pos = shown.find('\r', pos)) != std::string::npos; ++pos) {
        const auto end = shown.find("\x1b[K", pos);
        if (end != std::string::npos && shown.find('\r', pos + 1) > end)
            frames.push_back(shown.substr(pos + 1, end - pos - 1));
    }
    ASSERT_FALSE(frames.empty()) << shown;
    for (const std::string& frame : frames) {
        EXPECT_EQ(frame.rfind("listwright: ", 0), 0u) << frame;
        EXPECT_LE(terminalColumns(frame), kColumns - 1) << frame;
    }
    // The first frame names the start folder, cut where the terminal's columns end.
    EXPECT_EQ(frames.front().rfind("listwright: " + scratch.path("tree/") + "写真", 0), 0u) << frames.front();
    EXPECT_GE(terminalColumns(frames.front()), kColumns - 2) << frames.front();
    EXPECT_EQ(frames.back(), "listwright: 3 of 3 folders, 5 files");
    // The last state stays on its line.
    EXPECT_EQ(shown.substr(shown.size() - 2), "\r\n") << shown;
}

// Qt's own warnings (here the missing XDG_RUNTIME_DIR of a cron job or su) reach stderr as
// the program's messages do, each line with the program's name; quiet mode drops them.
TEST(CommandLine, QtsWarningsCarryTheProgramsName)
{
    TempTree scratch;
    scratch.file("tree/a.txt", "x");
    const std::string run = quoted(scratch.path("tree")) + " --pdf " + quoted(scratch.path("out.pdf"));
    const auto loud = runCli(scratch, run, "env -u XDG_RUNTIME_DIR");
    ASSERT_EQ(loud.exitCode, 0) << loud.stderrText;
    EXPECT_NE(loud.stderrText.find("listwright: QStandardPaths: XDG_RUNTIME_DIR not set"), std::string::npos) << loud.stderrText;
    for (std::size_t pos = 0; pos < loud.stderrText.size(); pos = loud.stderrText.find('\n', pos) + 1)
        EXPECT_EQ(loud.stderrText.compare(pos, 12, "listwright: "), 0) << loud.stderrText.substr(pos);
    const auto quiet = runCli(scratch, run + " --quiet", "env -u XDG_RUNTIME_DIR");
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.stderrText, "");
}

// Stored settings that cannot be taken in leave the run with the defaults, and the user
// is told: a listing made with other options than asked for must not pass unnoticed.
TEST(CommandLine, UseSettingsSaysWhenTheStoredOptionsCannotBeRead)
{
    TempTree scratch;
    scratch.file("tree/a.txt", "x");
    scratch.file("tree/b.dat", "yy");
    const std::string file = "Quillon/Tabulist.conf";
    scratch.file("malformed/" + file, "[General\nIncludeFiles=*.txt\n");
    scratch.folder("unreadable/" + file); // a folder where the file belongs: refused even to root
    const std::pair<std::string, std::string> cases[] = {{"malformed", " is malformed."}, {"unreadable", " cannot be read."}};
    for (const auto& [config, problem] : cases) {
        const std::string env = "XDG_CONFIG_HOME=" + quoted(scratch.path(config));
        const auto result = runCli(scratch, quoted(scratch.path("tree")) + " -o " + quoted(scratch.path("o.txt")) + " --use-settings", env);
        EXPECT_EQ(result.exitCode, 0) << result.stderrText;
        EXPECT_EQ(result.stderrText,
                  "listwright: The settings file " + scratch.path(config + "/" + file) + problem + " The defaults are used instead.\n");
        const std::string listing = readWholeFile(scratch.path("o.txt"));
        EXPECT_NE(listing.find("Directory of: " + scratch.path("tree") + "/*.*\r\n"), std::string::npos) << listing;
        EXPECT_NE(listing.find("Total: 1 directories;  2 files;  3 bytes"), std::string::npos) << listing;
    }
}

// Quiet means errors only: Qt's warnings (no XDG_RUNTIME_DIR; the font fallback's
// "OpenType support missing" for each font tried on a script no installed font shapes,
// here Devanagari) stay off stderr.
TEST(CommandLine, QuietPdfPrintsNothingButErrors)
{
    TempTree scratch;
    scratch.file("tree/\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87.txt", "x");
    const auto result = runCli(scratch, quoted(scratch.path("tree")) + " --pdf " + quoted(scratch.path("o.pdf")) + " -q",
                               "env -u XDG_RUNTIME_DIR");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.stderrText, "");
}

// Sums what find reports for the same filters (`prune`: what leaves folders out whole).
std::pair<unsigned long long, unsigned long long> findTotals(const std::string& root, const std::string& prune,
                                                             const std::string& extraTest)
{
    const std::string command = "find " + quoted(root) + " " + prune + " ! -type d " + extraTest + " -printf '%s\\n'";
    const auto found = lw::test::shellOutput(command);
    EXPECT_EQ(found.status, 0) << command;
    unsigned long long files = 0, bytes = 0;
    for (std::size_t at = 0, end; (end = found.output.find('\n', at)) != std::string::npos; at = end + 1) {
        ++files;
        bytes += std::stoull(found.output.substr(at, end - at));
    }
    return {files, bytes};
}

TEST(CommandLine, TotalsEqualWhatFindCounts)
{
    TempTree scratch;
    scratch.sparseFile("tree/huge.iso", (6ull << 30) + 12345);
    scratch.file("tree/.hidden.txt", "abc");
    scratch.file("tree/.git/config", "listed with the hidden files");
    for (int i = 0; i < 30; ++i)
        scratch.file("tree/d" + std::to_string(i % 7) + "/sub/f" + std::to_string(i) + (i % 3 ? ".txt" : ".bin"), std::string(i * 37, 'x'));
    scratch.file("tree/odd\n\xff name.txt", "12");
    struct Case {
        std::string options;
        std::string findPrune;
        std::string findTest;
    } cases[] = {{"", "", ""},
                 {"--include '*.txt'", "", "-name '*.txt'"},
                 {"--no-hidden --exclude '*.bin'", "-name '.*' -type d -prune -o", "! -name '.*' ! -name '*.bin'"}};
    for (const auto& c : cases) {
        const auto result = runCli(scratch, quoted(scratch.path("tree")) + " -o " + quoted(scratch.path("o.txt")) + " --dirs-only " + c.options);
        ASSERT_EQ(result.exitCode, 0) << result.stderrText;
        const auto [files, bytes] = findTotals(scratch.path("tree"), c.findPrune, c.findTest);
        const std::string listing = readWholeFile(scratch.path("o.txt"));
        unsigned long long listedFiles = 0, listedBytes = 0;
        const auto total = listing.find("Total: ");
        ASSERT_NE(total, std::string::npos);
        std::string line = listing.substr(total, listing.find("\r\n", total) - total);
        std::erase(line, ',');
        ASSERT_EQ(std::sscanf(line.c_str(), "Total: %*u directories;  %llu files;  %llu bytes", &listedFiles, &listedBytes), 2) << line;
        EXPECT_EQ(listedFiles, files) << c.options;
        EXPECT_EQ(listedBytes, bytes) << c.options;
    }
}

// The totals line of a text listing: files and bytes.
std::pair<unsigned long long, unsigned long long> listedTotals(const std::string& listing)
{
    unsigned long long files = 0, bytes = 0;
    const auto total = listing.find("Total: ");
    if (total == std::string::npos)
        return {~0ull, ~0ull};
    std::string line = listing.substr(total, listing.find("\r\n", total) - total);
    std::erase(line, ',');
    if (std::sscanf(line.c_str(), "Total: %*[0-9] directories;  %llu files;  %llu bytes", &files, &bytes) != 2)
        return {~0ull, ~0ull};
    return {files, bytes};
}

TEST(CommandLine, DeepTreesListEveryFileWhateverThePathLengthAndDescriptorLimit)
{
    struct Case {
        int levels;
        std::size_t nameLength;
        const char* shellPrefix;
    } cases[] = {
        {20, 255, ""},                // paths of 5,000 bytes and more, past the system's limit
        {300, 20, "ulimit -n 64;"},   // more levels than the process may open folders
    };
    for (const auto& c : cases) {
        TempTree scratch;
        scratch.folder("tree");
        lw::test::makeDeepChain(scratch.path("tree"), c.levels, c.nameLength, "abc");
        const auto result = runCli(scratch, quoted(scratch.path("tree")) + " -o " + quoted(scratch.path("o.txt")) + " --dirs-only", c.shellPrefix);
        EXPECT_EQ(result.exitCode, 0) << result.stderrText.substr(0, 300);
        EXPECT_EQ(listedTotals(readWholeFile(scratch.path("o.txt"))), findTotals(scratch.path("tree"), "", "")) << c.levels;
        EXPECT_EQ(findTotals(scratch.path("tree"), "", "").first, static_cast<unsigned long long>(c.levels));
        lw::test::removeDeepTree(scratch.path("tree"));
    }
}

// Names that keep changing between a regular file and a FIFO while the listing looks at
// them: no run may wait on a FIFO, whatever moment the swap comes at.
TEST(CommandLine, FilesSwappedForFifosNeverHoldTheRunUp)
{
    TempTree scratch;
    constexpr int kNames = 16;
    // Names without an extension make the type lookup look at the content; .mp3 names
    // make the MP3 reader read.
    const auto listedName = [](int i) { return "tree/s" + std::to_string(i) + (i % 2 ? ".mp3" : ""); };
    for (int i = 0; i < kNames; ++i) {
        scratch.file(listedName(i), "ID3 and more");
        scratch.folder("spare");
        ASSERT_EQ(::mkfifo(scratch.path("spare/p" + std::to_string(i)).c_str(), 0644), 0);
    }
    std::atomic<bool> swapping {true};
    std::thread swapper([&] {
        while (swapping) {
            for (int i = 0; i < kNames; ++i) {
                const std::string listed = scratch.path(listedName(i));
                const std::string spare = scratch.path("spare/p" + std::to_string(i));
                ::renameat2(AT_FDCWD, listed.c_str(), AT_FDCWD, spare.c_str(), RENAME_EXCHANGE);
            }
        }
    });
    int finished = 0;
    constexpr int kRuns = 25;
    for (int run = 0; run < kRuns; ++run) {
        const auto result = runCli(scratch, quoted(scratch.path("tree")) + " -o " + quoted(scratch.path("o.txt")) +
                                                " --columns long,type --details mp3",
                                   "timeout -s KILL 20");
        finished += result.exitCode == 0;
    }
    swapping = false;
    swapper.join();
    EXPECT_EQ(finished, kRuns);
}

// A folder whose contents are damaged on disk is a fault the user must hear of: the run
// says which folder, lists everything else and ends with status 1. Needs root, loop
// devices and the ext4 tools, on a kernel that checks folder checksums.
TEST(CommandLine, DamagedFolderIsReportedAndTheRestListed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a file-system image needs root";
    if (runShell("command -v mkfs.ext4 debugfs >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "mkfs.ext4 and debugfs are not installed";
    TempTree scratch;
    scratch.file("content/tree/good/a.txt", "hi\n");
    scratch.file("content/tree/bad/b.txt", "x\n");
    scratch.folder("mnt");
    const std::string image = scratch.path("image");
    const std::string make = "mkfs.ext4 -q -F -b 1024 -O ^has_journal -d " + quoted(scratch.path("content")) + " " + quoted(image) +
                             " 2048 >/dev/null 2>&1 && B=$(debugfs -R 'blocks /tree/bad' " + quoted(image) +
                             " 2>/dev/null) && dd if=/dev/urandom of=" + quoted(image) + " bs=1024 seek=$B count=1 conv=notrunc 2>/dev/null";
    ASSERT_EQ(runShell(make), 0);
    const std::string mount = "mount -o loop,ro,errors=continue " + quoted(image) + " " + quoted(scratch.path("mnt")) + " 2>/dev/null";
    if (runShell(mount) != 0)
        GTEST_SKIP() << "no loop device to mount the image on";
    struct Unmount {
        std::string point;
        ~Unmount() { ::umount2(point.c_str(), MNT_DETACH); }
    } unmount {scratch.path("mnt")};

    const auto result = runCli(scratch, quoted(scratch.path("mnt/tree")) + " -o " + quoted(scratch.path("o.txt")));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.stderrText, "listwright: cannot read folder " + scratch.path("mnt/tree/bad") + ": " + std::strerror(EBADMSG) +
                                     "\nlistwright: 1 folder could not be read\n");
    const std::string listing = readWholeFile(scratch.path("o.txt"));
    EXPECT_NE(listing.find("a.txt"), std::string::npos) << listing;
    EXPECT_EQ(listedTotals(listing), std::make_pair(1ull, 3ull));
}

// Starts an export of 3,000 files into standard output, a pipe whose reading end is
// returned with the child; stderr goes to stderr.txt. More than the pipe holds, so the
// export is still under way until the pipe is read.
std::pair<pid_t, int> startExportIntoPipe(TempTree& scratch)
{
    for (int i = 0; i < 3000; ++i)
        scratch.file("tree/f" + std::to_string(i / 100) + "/file-with-a-longer-name-" + std::to_string(i) + ".txt");
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {-1, -1};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        const int errors = ::open(scratch.path("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(errors, STDERR_FILENO);
        ::close(pipeFds[0]);
        ::execl(LW_BINARY, LW_BINARY, scratch.path("tree").c_str(), "-o", "/dev/stdout", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    return {child, pipeFds[0]};
}

// Ctrl-C, SIGTERM and SIGHUP each cancel: the output holds whole lines up to the last
// record written, no totals, and the run ends with 128 and the signal's number.
TEST(CommandLine, CancellingSignalsCloseThePartialFileOnAWholeLine)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        TempTree scratch;
        const auto [child, pipeOut] = startExportIntoPipe(scratch);
        ASSERT_GT(child, 0);
        // The first bytes of the listing show that start-up is over and the signal is handled;
        // a fixed wait instead lets a slow start-up die of the signal's default action.
        std::string output;
        char buffer[65536];
        const ssize_t first = readWithin(pipeOut, buffer, sizeof buffer);
        if (first <= 0)
            ::kill(child, SIGKILL);
        ASSERT_GT(first, 0);
        output.append(buffer, static_cast<std::size_t>(first));
        ::kill(child, signal);
        EXPECT_TRUE(readToEnd(pipeOut, output));
        ::close(pipeOut);
        const int status = waitForExit(child);
        ASSERT_TRUE(WIFEXITED(status)) << strsignal(signal);
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_EQ(readWholeFile(scratch.path("stderr.txt")), "listwright: Export canceled\n");
        EXPECT_EQ(output.find("Total:"), std::string::npos);
        EXPECT_EQ(output.rfind("Directory of: ", 0), 0u);
        EXPECT_TRUE(output.ends_with("\r\n")) << output.substr(output.size() - std::min<std::size_t>(output.size(), 200));
    }
}

// Whether the process waits for a FIFO's reader: it polls, asking between two tries whether
// to stop, in a poll() of no descriptors (the system call and its first two arguments, as
// /proc shows them for each thread).
bool waitsForAReader(pid_t process)
{
    const std::filesystem::path tasks = "/proc/" + std::to_string(process) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        long number = -1;
        unsigned long descriptors = 1, count = 1;
        if (std::FILE* syscall = std::fopen((task.path() / "syscall").c_str(), "r")) {
            if (std::fscanf(syscall, "%ld %lx %lx", &number, &descriptors, &count) != 3)
                number = -1;
            std::fclose(syscall);
        }
        if ((number == SYS_poll || number == SYS_ppoll) && descriptors == 0 && count == 0)
            return true;
    }
    return false;
}

// The output can be a FIFO whose reader has not come yet: Ctrl-C during that wait is a
// Cancel like any other, said in the user's language.
TEST(CommandLine, CtrlCWhileWaitingForTheFifosReaderCancels)
{
    const std::pair<const char*, const char*> languages[] = {{"C.UTF-8", "listwright: Export canceled\n"},
                                                             {"de_DE.UTF-8", "listwright: Export abgebrochen\n"}};
    for (const auto& [language, told] : languages) {
        TempTree scratch;
        scratch.file("tree/a.txt", "x");
        ASSERT_EQ(::mkfifo(scratch.path("out").c_str(), 0644), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            const int errors = ::open(scratch.path("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(errors, STDERR_FILENO);
            ::unsetenv("LC_ALL");
            ::unsetenv("LC_MESSAGES");
            ::setenv("LANG", language, 1);
            ::execl(LW_BINARY, LW_BINARY, scratch.path("tree").c_str(), "-o", scratch.path("out").c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ASSERT_GT(child, 0);
        const bool waiting = waitUntil(std::chrono::seconds(20), [&] { return waitsForAReader(child); });
        if (!waiting)
            ::kill(child, SIGKILL);
        EXPECT_TRUE(waiting) << "the run never waited for the FIFO's reader";
        ::kill(child, SIGINT);
        const int status = waitForExit(child);
        ASSERT_TRUE(waiting);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 130);
        EXPECT_EQ(readWholeFile(scratch.path("stderr.txt")), told) << language;
    }
}

// A write that waits for a reader who does not read holds the run up no longer than a
// check point would: one SIGTERM ends it with 143, as a cancel.
TEST(CommandLine, OneSignalEndsARunBlockedOnAFullPipe)
{
    TempTree scratch;
    const auto [child, pipeOut] = startExportIntoPipe(scratch);
    ASSERT_GT(child, 0);
    // Start-up is over once the first bytes come; the pipe, not read any more, then fills up
    // and the run waits in a write.
    char buffer[4096];
    ASSERT_GT(readWithin(pipeOut, buffer, sizeof buffer), 0);
    const int pipeSize = ::fcntl(pipeOut, F_GETPIPE_SZ);
    int held = 0;
    ASSERT_TRUE(waitUntil(std::chrono::seconds(20), [&] { return ::ioctl(pipeOut, FIONREAD, &held) == 0 && held >= pipeSize; }));
    const auto signalled = std::chrono::steady_clock::now();
    ::kill(child, SIGTERM);
    int status = 0;
    const bool ended = waitUntil(std::chrono::seconds(5), [&] { return ::waitpid(child, &status, WNOHANG) == child; });
    const auto took = std::chrono::steady_clock::now() - signalled;
    if (!ended) {
        ::kill(child, SIGKILL);
        status = waitForExit(child);
    }
    ::close(pipeOut);
    ASSERT_TRUE(ended);
    EXPECT_LT(took, std::chrono::seconds(1));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 143);
    EXPECT_EQ(readWholeFile(scratch.path("stderr.txt")), "listwright: Export canceled\n");
}

} // namespace
