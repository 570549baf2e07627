#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <functional>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/child_process.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"
#include "support/test_locales.h"
#include "support/wait_until.h"

namespace {

using lw::test::TempTree;
using lw::test::quoted;
using lw::test::readWholeFile;
using lw::test::waitUntil;

// The program as a user who may be refused: nobody when the suite runs as root (root reads
// every folder), the user itself otherwise, for whom a mode of 000 is a refusal already.
std::string asNormalUser()
{
    return ::geteuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups -- " : "";
}

// A scratch tree that a normal user can reach, with an output folder it may write to.
struct UserScratch {
    TempTree tree;
    UserScratch()
    {
        ::chmod(tree.root().c_str(), 0755);
        tree.folder("out");
        ::chmod(tree.path("out").c_str(), 0777);
    }
};

struct RunResult {
    int exitCode = -1;
    std::string errors;
    std::string listing;
};

// `outputOption` names the output file: "-o" for an export, "--pdf" for the printed listing.
RunResult runAsUser(const UserScratch& scratch, const std::string& arguments, const std::string& environment = "",
                    const std::string& outputOption = "-o")
{
    const std::string errors = scratch.tree.path("out/stderr.txt");
    const std::string output = scratch.tree.path("out/o.txt");
    ::unlink(output.c_str());
    const std::string command = environment + " timeout -s KILL 30 " + asNormalUser() + quoted(LW_BINARY) + " " + arguments + " " + outputOption + " " +
                                quoted(output) + " 2>" + quoted(errors) + " </dev/null";
    const int status = lw::test::runShell(command);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readWholeFile(errors),
            ::access(output.c_str(), F_OK) == 0 ? readWholeFile(output) : std::string("(no file)")};
}

// The "Total: " line of a text listing, or "" when there is none.
std::string totalLine(const std::string& listing)
{
    const auto at = listing.find("Total: ");
    return at == std::string::npos ? std::string() : listing.substr(at, listing.find("\r\n", at) - at);
}

// What a user who cannot read part of the input is told, and what the listing then holds.
TEST(UnreadableInput, IsReportedCountedAndEndsWithItsExitStatus)
{
    UserScratch scratch;
    TempTree& t = scratch.tree;
    t.file("tree/a/one.txt", "1");
    t.file("tree/a/two.txt", "22");
    t.file("tree/locked/hidden.txt", "333");
    t.file("tree/locked/deeper/more.txt", "4444");
    t.file("closed/inside.txt", "x");
    t.file("ok/Quillon/Tabulist.conf", "[General]\nIncludeSub=0\n");
    t.folder("fifo/Quillon");
    ASSERT_EQ(::mkfifo(t.path("fifo/Quillon/Tabulist.conf").c_str(), 0644), 0);
    t.folder("folder/Quillon/Tabulist.conf");
    t.sparseFile("huge/Quillon/Tabulist.conf", 100ull << 20);
    ::chmod(t.path("tree/locked").c_str(), 0);
    ::chmod(t.path("closed").c_str(), 0);
    if (::geteuid() != 0 && ::access(t.path("closed").c_str(), R_OK) == 0)
        GTEST_SKIP() << "this user reads a folder of mode 000";

    const std::string tree = quoted(t.path("tree"));
    const auto settingsIn = [&t](const std::string& config) { return "XDG_CONFIG_HOME=" + quoted(t.path(config)); };
    const auto settingsProblem = [&t](const std::string& config) {
        return "listwright: The settings file " + t.path(config + "/Quillon/Tabulist.conf") +
               " cannot be read. The defaults are used instead.\n";
    };
    const std::string lockedReport = "listwright: cannot read folder " + t.path("tree/locked") + ": " + std::strerror(EACCES) +
                                     "\nlistwright: 1 folder could not be read\n";
    struct Case {
        std::string name;
        std::string arguments;
        std::string environment;
        int exitCode;
        std::string errors;
        std::string total; // "(no file)" when no listing may be written
    } cases[] = {
        {"unreadable start folder", quoted(t.path("closed")), "", 2,
         "listwright: \"" + t.path("closed") + "\" cannot be read: " + std::strerror(EACCES) + "\n", "(no file)"},
        // The listing keeps its content: the folder is there, searched as empty.
        {"unreadable subfolder", tree, "", 1, lockedReport, "Total: 3 directories;  2 files;  3 bytes"},
        {"the same, directories only", tree + " --dirs-only", "", 1, lockedReport, "Total: 3 directories;  2 files;  3 bytes"},
        {"readable settings", tree + " --use-settings", settingsIn("ok"), 0, "", "Total: 0 files;  0 bytes"},
        {"settings file a FIFO", tree + " --use-settings", settingsIn("fifo"), 1, settingsProblem("fifo") + lockedReport,
         "Total: 3 directories;  2 files;  3 bytes"},
        {"settings file a folder", tree + " --use-settings", settingsIn("folder"), 1, settingsProblem("folder") + lockedReport,
         "Total: 3 directories;  2 files;  3 bytes"},
        {"settings file of 100 MB", tree + " --use-settings", settingsIn("huge"), 1, settingsProblem("huge") + lockedReport,
         "Total: 3 directories;  2 files;  3 bytes"},
    };
    for (const auto& c : cases) {
        const auto began = std::chrono::steady_clock::now();
        const RunResult result = runAsUser(scratch, c.arguments, c.environment);
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5)) << c.name;
        EXPECT_EQ(result.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(result.errors, c.errors) << c.name;
        EXPECT_EQ(c.total == "(no file)" ? result.listing : totalLine(result.listing), c.total) << c.name;
    }
    ::chmod(t.path("tree/locked").c_str(), 0755);
    ::chmod(t.path("closed").c_str(), 0755);
}

// The text of a PDF as pdftotext reads it, each run of blanks squeezed to one.
std::string pdfText(const std::string& pdf)
{
    const auto read = lw::test::shellOutput("pdftotext -layout " + quoted(pdf) + " - 2>/dev/null");
    std::string squeezed;
    for (const char c : read.output) {
        if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ' && squeezed.back() != '\n'))
            squeezed += c;
    }
    return squeezed;
}

// A folder that could not be read says so on its line in every listing, after its counts;
// an empty folder's line shows its counts alone, as it always did.
TEST(UnreadableInput, AnUnreadFolderIsMarkedOnItsLineInEveryFormat)
{
    UserScratch scratch;
    TempTree& t = scratch.tree;
    t.file("tree/open/a.txt", "1");
    t.folder("tree/locked/inner");
    t.folder("tree/empty");
    ::chmod(t.path("tree/locked").c_str(), 0);
    if (::geteuid() != 0 && ::access(t.path("tree/locked").c_str(), R_OK) == 0)
        GTEST_SKIP() << "this user reads a folder of mode 000";
    const std::string locked = t.path("tree/locked");
    const std::string empty = t.path("tree/empty");
    const std::string notRead = std::string("not read: ") + std::strerror(EACCES);
    const auto padded = [](std::string text) { return text.append(text.size() < 60 ? 60 - text.size() : 0, ' '); };
    const std::string noCounts = "     0 files            0 bytes";
    const auto htmlRow = [](const std::string& path, const std::string& mark) {
        return "<A HREF=\"" + path + "\">" + path + "</A></TD><TD ALIGN=RIGHT>     0&nbsp;files</TD><TD ALIGN=RIGHT>           0&nbsp;bytes" +
               mark + "</TD></TR>";
    };
    struct Case {
        std::string name;
        std::string arguments;
        std::string outputOption;
        std::string lockedLines; // as the listing holds them
        std::string emptyLines;
    } cases[] = {
        {"text", "", "-o", locked + "\r\n0 files; 0 bytes (" + notRead + ")\r\n", empty + "\r\n0 files; 0 bytes\r\n"},
        {"text, directories only", "--dirs-only", "-o", padded(locked) + noCounts + " (" + notRead + ")\r\n",
         padded(empty) + noCounts + "\r\n"},
        {"comma-delimited", "--format csv", "-o", locked + "\r\n0,0,\"" + notRead + "\"\r\n", empty + "\r\n0,0\r\n"},
        {"comma-delimited, directories only", "--format csv --dirs-only", "-o", "\n" + locked + ",0,0,\"" + notRead + "\"\r\n",
         "\n" + empty + ",0,0\r\n"},
        {"HTML", "--format html", "-o", "<B>" + locked + "</B></TD></TR>\r\n<TR><TD COLSPAN=6><B> 0 files; 0 bytes (" + notRead + ")</B>",
         "<B>" + empty + "</B></TD></TR>\r\n<TR><TD COLSPAN=6><B> 0 files; 0 bytes</B>"},
        {"HTML, directories only", "--format html --dirs-only", "-o", htmlRow(locked, " (" + notRead + ")"), htmlRow(empty, "")},
        {"printed", "", "--pdf", locked + "\n0 files; 0 bytes (" + notRead + ")\n", empty + "\n0 files; 0 bytes\n"},
        {"printed, directories only", "--dirs-only", "--pdf", locked + " 0 files 0 bytes\n" + notRead + "\n",
         empty + " 0 files 0 bytes\n" + locked},
    };
    for (const auto& c : cases) {
        RunResult result = runAsUser(scratch, quoted(t.path("tree")) + " " + c.arguments, "", c.outputOption);
        if (c.outputOption == "--pdf")
            result.listing = pdfText(scratch.tree.path("out/o.txt"));
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_NE(result.listing.find(c.lockedLines), std::string::npos) << c.name << ":\n" << result.listing;
        EXPECT_NE(result.listing.find(c.emptyLines), std::string::npos) << c.name << ":\n" << result.listing;
    }
    ::chmod(t.path("tree/locked").c_str(), 0755);
}

// A folder that cannot be read is told in the user's language, and written into the listing
// and the catalogue in English, as scripts read them whatever the language.
TEST(UnreadableInput, IsToldInTheUsersLanguageAndWrittenInEnglish)
{
    UserScratch scratch;
    TempTree& t = scratch.tree;
    t.file("tree/a.txt", "1");
    t.folder("tree/locked");
    ::chmod(t.path("tree/locked").c_str(), 0);
    if (::geteuid() != 0 && ::access(t.path("tree/locked").c_str(), R_OK) == 0)
        GTEST_SKIP() << "this user reads a folder of mode 000";
    const std::string locked = t.path("tree/locked");
    const std::string refused = lw::test::systemErrorText(EACCES, "de_DE.UTF-8");
    const std::string german = "env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=de_DE.UTF-8";
    const std::string permissionDenied = std::strerror(EACCES); // the test runs in C.UTF-8

    const RunResult text = runAsUser(scratch, quoted(t.path("tree")), german);
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_EQ(text.errors, "listwright: der Ordner " + locked + " lässt sich nicht lesen: " + refused +
                               "\nlistwright: nicht lesbar: 1 Ordner\n");
    EXPECT_NE(text.listing.find(locked + "\r\n0 files; 0 bytes (not read: " + permissionDenied + ")\r\n"), std::string::npos)
        << text.listing;
    const RunResult catalogue = runAsUser(scratch, quoted(t.path("tree")) + " --format json", german);
    EXPECT_NE(catalogue.listing.find("\"readError\":\"" + permissionDenied + "\""), std::string::npos) << catalogue.listing;
    ::chmod(t.path("tree/locked").c_str(), 0755);
}

// Hashing reads every file: one the user may not read is reported and counted like a folder
// that cannot be read, and its line says so instead of holding a digest; a FIFO beside it is
// never opened (the run would wait for a writer that never comes).
TEST(UnreadableInput, AFileThatCannotBeHashedIsReportedAndCounted)
{
    UserScratch scratch;
    TempTree& t = scratch.tree;
    t.file("tree/open.txt", "abc");
    t.file("tree/secret.txt", "xyz", TempTree::defaultTime(), 0);
    ASSERT_EQ(::mkfifo(t.path("tree/pipe").c_str(), 0644), 0);
    if (::geteuid() != 0 && ::access(t.path("tree/secret.txt").c_str(), R_OK) == 0)
        GTEST_SKIP() << "this user reads a file of mode 000";

    const auto began = std::chrono::steady_clock::now();
    const RunResult result = runAsUser(scratch, quoted(t.path("tree")) + " --hash sha256");
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.errors, "listwright: cannot read " + t.path("tree/secret.txt") + ": " + std::strerror(EACCES)
                                 + "\nlistwright: 1 file could not be read\n");
    // SHA-256 of "abc", as published with the standard.
    EXPECT_NE(result.listing.find("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\r\n"), std::string::npos);
    const auto lineOf = [&](const std::string& name) {
        const auto at = result.listing.find(name);
        return at == std::string::npos ? std::string() : result.listing.substr(at, result.listing.find("\r\n", at) - at);
    };
    EXPECT_TRUE(lineOf("secret.txt").ends_with("  unreadable")) << lineOf("secret.txt");
    EXPECT_TRUE(lineOf("pipe").ends_with("  ")) << lineOf("pipe");
    EXPECT_EQ(totalLine(result.listing), "Total: 1 directories;  3 files;  6 bytes");
}

// A file that grows while it is hashed (each read of it appends a byte first, by a library
// loaded into the program) gets no digest: it is reported on stderr, its name escaped as
// every name there is, counted with what could not be read, and the run ends with 1; the
// catalogue keeps its note.
TEST(UnreadableInput, AFileChangedWhileHashedIsReportedAndCounted)
{
    TempTree t;
    t.file("tree/steady.txt", "abc");
    const std::string growing = "grows-while-read\x1b[2J.bin";
    t.file("tree/" + growing, std::string(300000, 'g'));
    const std::string catalogue = t.path("out.json");
    const std::string errors = t.path("stderr.txt");
    const std::string command = "LD_PRELOAD=" + quoted(LW_GROW_ON_READ) + " timeout -s KILL 30 " + quoted(LW_BINARY) + " "
                                + quoted(t.path("tree")) + " --hash sha256 -o " + quoted(catalogue) + " 2>" + quoted(errors)
                                + " </dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readWholeFile(errors), "listwright: cannot hash " + t.path("tree/grows-while-read\\x1b[2J.bin")
                                         + ": it changed while it was read\nlistwright: 1 file could not be read\n");
    const std::string written = readWholeFile(catalogue);
    const auto lineOf = [&](const std::string& text) {
        const auto at = written.find(text);
        if (at == std::string::npos)
            return std::string();
        const auto start = written.rfind('\n', at);
        return written.substr(start == std::string::npos ? 0 : start + 1, written.find('\n', at) - (start == std::string::npos ? 0 : start + 1));
    };
    const std::string grownLine = lineOf("grows-while-read");
    EXPECT_NE(grownLine.find("\"hashNote\":\"changed while hashed\""), std::string::npos) << grownLine;
    EXPECT_EQ(grownLine.find("\"sha256\":\"0"), std::string::npos) << grownLine;
    // SHA-256 of "abc", as published with the standard: the other file is hashed as ever.
    EXPECT_NE(lineOf("steady.txt").find("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"), std::string::npos)
        << lineOf("steady.txt");
}

// A folder renamed in its place, or moved out of the tree, while the run is under way:
// the run waits in a write to a pipe that the test reads only once the change is made,
// after the walk and before the folder's turn. Whether the run had to close the folder
// meanwhile (a low descriptor limit) or kept it open, the renamed folder is listed whole,
// and the one moved away is reported rather than listed empty.
TEST(UnreadableInput, FolderChangedDuringTheRunGivesTheSameResultAtAnyDescriptorLimit)
{
    struct Case {
        const char* name;
        const char* limit; // prlimit's, "" for the default
        bool moveOutOfTheTree;
        int exitCode;
        unsigned long files;
    } cases[] = {
        {"renamed, default limit", "", false, 0, 5500},
        {"renamed, 64 descriptors", "prlimit --nofile=64 ", false, 0, 5500},
        {"moved away, 64 descriptors", "prlimit --nofile=64 ", true, 1, 5495},
    };
    for (const auto& c : cases) {
        UserScratch scratch;
        TempTree& t = scratch.tree;
        // The first folder's lines fill the pipe and the write buffer, so the run is held
        // up in it; the folders after it are far beyond what is read ahead of the writer.
        for (int i = 0; i < 4000; ++i)
            t.file("tree/s000/a-file-with-a-name-long-enough-to-fill-the-pipe-soon-" + std::to_string(i) + ".txt");
        char name[8];
        for (int folder = 1; folder <= 300; ++folder) {
            std::snprintf(name, sizeof name, "s%03d", folder);
            for (int i = 0; i < 5; ++i)
                t.file("tree/" + std::string(name) + "/f" + std::to_string(i) + ".txt", "x");
        }
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(pipeFds[1], STDOUT_FILENO);
            ::close(pipeFds[0]);
            const std::string command = std::string(c.limit) + asNormalUser() + quoted(LW_BINARY) + " " + quoted(t.path("tree")) +
                                        " -o - 2>" + quoted(t.path("out/stderr.txt"));
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        const int pipeSize = ::fcntl(pipeFds[0], F_GETPIPE_SZ);
        int held = 0;
        const bool blocked = waitUntil(std::chrono::seconds(30), [&] { return ::ioctl(pipeFds[0], FIONREAD, &held) == 0 && held >= pipeSize; });
        const std::string target = c.moveOutOfTheTree ? t.path("moved-away") : t.path("tree/s200-renamed");
        const bool changed = ::rename(t.path("tree/s200").c_str(), target.c_str()) == 0;
        std::string listing;
        EXPECT_TRUE(lw::test::readToEnd(pipeFds[0], listing)) << c.name;
        ::close(pipeFds[0]);
        const int status = lw::test::waitForExit(child);
        ASSERT_TRUE(blocked) << c.name;
        ASSERT_TRUE(changed) << c.name;
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.exitCode) << c.name;
        const std::string errors = readWholeFile(t.path("out/stderr.txt"));
        if (c.moveOutOfTheTree)
            EXPECT_EQ(errors, "listwright: cannot read folder " + t.path("tree/s200") + ": " + std::strerror(ENOENT) +
                                  "\nlistwright: 1 folder could not be read\n")
                << c.name;
        else
            EXPECT_EQ(errors, "") << c.name;
        std::string total = totalLine(listing);
        std::erase(total, ',');
        const unsigned long bytes = c.files - 4000; // one byte in each file after the first folder
        EXPECT_EQ(total, "Total: 302 directories;  " + std::to_string(c.files) + " files;  " + std::to_string(bytes) + " bytes")
            << c.name;
    }
}

} // namespace
