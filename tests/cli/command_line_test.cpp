#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;
using lw::test::readWholeFile;

struct CliResult {
    int exitCode = -1;
    std::string stderrText;
};

std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

CliResult runCli(const TempTree& scratch, const std::string& arguments, const std::string& environment = "")
{
    const std::string errors = scratch.path("stderr.txt");
    const std::string command = environment + " " + LW_BINARY + " " + arguments + " 2>" + quoted(errors) + " </dev/null";
    const int status = std::system(command.c_str());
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

TEST(CommandLine, ReportsOutputFailuresWithTheSystemDescription)
{
    TempTree scratch;
    scratch.file("tree/a.txt", "x");
    struct Case {
        std::string output;
        const char* description;
    } cases[] = {{scratch.path("no/such/folder/out.txt"), "No such file or directory"}, {"/dev/full", "No space left on device"}};
    for (const auto& c : cases) {
        const auto result = runCli(scratch, quoted(scratch.path("tree")) + " -o " + quoted(c.output));
        EXPECT_EQ(result.exitCode, 1) << c.output;
        EXPECT_NE(result.stderrText.find(c.description), std::string::npos) << result.stderrText;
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

// Sums what find reports for the same filters: every file outside dot folders.
std::pair<unsigned long long, unsigned long long> findTotals(const std::string& root, const std::string& extraTest)
{
    const std::string command = "find " + quoted(root) + " -name '.*' -type d -prune -o ! -type d " + extraTest + " -printf '%s\\n'";
    FILE* pipe = ::popen(command.c_str(), "r");
    unsigned long long files = 0, bytes = 0, size = 0;
    while (std::fscanf(pipe, "%llu", &size) == 1) {
        ++files;
        bytes += size;
    }
    ::pclose(pipe);
    return {files, bytes};
}

TEST(CommandLine, TotalsEqualWhatFindCounts)
{
    TempTree scratch;
    scratch.sparseFile("tree/huge.iso", (6ull << 30) + 12345);
    scratch.file("tree/.hidden.txt", "abc");
    scratch.file("tree/.git/config", "ignored");
    for (int i = 0; i < 30; ++i)
        scratch.file("tree/d" + std::to_string(i % 7) + "/sub/f" + std::to_string(i) + (i % 3 ? ".txt" : ".bin"), std::string(i * 37, 'x'));
    scratch.file("tree/odd\n\xff name.txt", "12");
    struct Case {
        std::string options;
        std::string findTest;
    } cases[] = {{"", ""}, {"--include '*.txt'", "-name '*.txt'"}, {"--no-hidden --exclude '*.bin'", "! -name '.*' ! -name '*.bin'"}};
    for (const auto& c : cases) {
        const auto result = runCli(scratch, quoted(scratch.path("tree")) + " -o " + quoted(scratch.path("o.txt")) + " --dirs-only " + c.options);
        ASSERT_EQ(result.exitCode, 0) << result.stderrText;
        const auto [files, bytes] = findTotals(scratch.path("tree"), c.findTest);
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

TEST(CommandLine, CtrlCCancelsAndClosesThePartialFile)
{
    TempTree scratch;
    // Enough lines to fill the pipe, so the export is still running when the signal comes.
    for (int i = 0; i < 3000; ++i)
        scratch.file("tree/f" + std::to_string(i / 100) + "/file-with-a-longer-name-" + std::to_string(i) + ".txt");
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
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
    // The first bytes of the listing show that start-up is over and Ctrl-C is handled; a
    // fixed wait instead lets a slow start-up die of the signal's default action.
    std::string output;
    char buffer[65536];
    const ssize_t first = ::read(pipeFds[0], buffer, sizeof buffer);
    ASSERT_GT(first, 0);
    output.append(buffer, static_cast<std::size_t>(first));
    ::kill(child, SIGINT);
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_NE(readWholeFile(scratch.path("stderr.txt")).find(" Export canceled"), std::string::npos);
    EXPECT_EQ(output.find("Total:"), std::string::npos);
    EXPECT_EQ(output.rfind("Directory of: ", 0), 0u);
}

} // namespace
