#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/temp_tree.h"
#include "support/unanswering_file_system.h"
#include "support/wait_until.h"

// One SIGTERM ends a run whatever a thread of it is stuck in, where neither a check point
// nor a signal reaches it: the process leaves with 143 well within a second, says that the
// run was cancelled, and leaves no unfinished file beside its target.

namespace {

using lw::test::TempTree;
using lw::test::readWholeFile;
using lw::test::waitUntil;

// The exit status of a child that could not mount the file system it was to run over.
constexpr int kCouldNotMount = 125;

// Starts the program with `arguments`, its standard output `output` (or /dev/null when -1),
// its standard error into the scratch tree's stderr.txt, and `stuck` mounted where it sees it.
pid_t start(const TempTree& scratch, const std::vector<std::string>& arguments, int output = -1,
            const lw::test::UnansweringFileSystem* stuck = nullptr)
{
    const std::string errors = scratch.path("stderr.txt");
    std::vector<char*> argv {const_cast<char*>(LW_BINARY)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (stuck && !stuck->mountInChild())
            ::_exit(kCouldNotMount);
        const int errorFd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int outFd = output >= 0 ? output : ::open("/dev/null", O_WRONLY);
        ::dup2(errorFd, STDERR_FILENO);
        ::dup2(outFd, STDOUT_FILENO);
        ::execv(LW_BINARY, argv.data());
        ::_exit(127);
    }
    return child;
}

struct Ending {
    bool ended = false;
    std::chrono::steady_clock::duration took {};
    int status = 0;
};

// Sends one SIGTERM and waits (up to 5 s, then kills) for the process to end.
Ending terminate(pid_t child)
{
    Ending ending;
    const auto signalled = std::chrono::steady_clock::now();
    ::kill(child, SIGTERM);
    ending.ended = waitUntil(std::chrono::seconds(5), [&] { return ::waitpid(child, &ending.status, WNOHANG) == child; });
    ending.took = std::chrono::steady_clock::now() - signalled;
    if (!ending.ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &ending.status, 0);
    }
    return ending;
}

std::vector<std::string> folderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    while (dirent* entry = dir ? ::readdir(dir) : nullptr) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    if (dir)
        ::closedir(dir);
    return names;
}

// Whether a thread of the process waits in a write to the pipe whose other end is `pipeEnd`.
bool writesToPipe(pid_t process, int pipeEnd)
{
    struct stat pipe {};
    if (::fstat(pipeEnd, &pipe) != 0)
        return false;
    const std::string wanted = "pipe:[" + std::to_string(pipe.st_ino) + "]";
    const std::string root = "/proc/" + std::to_string(process);
    for (const std::string& task : folderEntries(root + "/task")) {
        std::FILE* syscall = std::fopen((root + "/task/" + task + "/syscall").c_str(), "r");
        long number = -1;
        unsigned long fd = 0;
        const bool read = syscall && std::fscanf(syscall, "%ld %lx", &number, &fd) == 2;
        if (syscall)
            std::fclose(syscall);
        if (!read || number != SYS_write)
            continue;
        char target[64] = {};
        const std::string link = root + "/fd/" + std::to_string(fd);
        if (::readlink(link.c_str(), target, sizeof target - 1) > 0 && wanted == target)
            return true;
    }
    return false;
}

// The PDF goes into a pipe whose reader has stopped reading: the page thread waits in a
// write and the layout for the page thread, and neither ever sees a check point.
TEST(StuckRun, PdfIntoAPipeNobodyReadsEndsOnOneSigterm)
{
    TempTree scratch;
    for (int i = 0; i < 3000; ++i)
        scratch.file("tree/f" + std::to_string(i / 100) + "/a-file-with-a-longer-name-" + std::to_string(i) + ".txt");
    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    // A small pipe fills with the first pages.
    ::fcntl(pipeFds[1], F_SETPIPE_SZ, 4096);
    const pid_t child = start(scratch, {scratch.path("tree"), "--pdf", "-"}, pipeFds[1]);
    ::close(pipeFds[1]);
    ASSERT_GT(child, 0);
    const bool full = waitUntil(std::chrono::seconds(30), [&] { return writesToPipe(child, pipeFds[0]); });
    const Ending ending = full ? terminate(child) : Ending {};
    if (!full) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    ::close(pipeFds[0]);
    ASSERT_TRUE(full) << "the PDF never waited for the pipe: " << readWholeFile(scratch.path("stderr.txt"));
    ASSERT_TRUE(ending.ended);
    EXPECT_LT(ending.took, std::chrono::seconds(1));
    ASSERT_TRUE(WIFEXITED(ending.status));
    EXPECT_EQ(WEXITSTATUS(ending.status), 143);
    EXPECT_NE(readWholeFile(scratch.path("stderr.txt")).find("listwright: Printing canceled\n"), std::string::npos);
}

// A read-ahead worker stats a file on a file system that never answers, a wait no signal
// but a fatal one ends. The main thread waits for that worker's folder. Into a PDF or a
// text export that exists already, the output is staged: the old file stays as it was and
// nothing is left beside it.
TEST(StuckRun, AWorkerWaitingOnAFileSystemThatNeverAnswersEndsOnOneSigterm)
{
    struct Case {
        const char* option;
        const char* target;
        const char* message;
    } cases[] = {{"--pdf", "listing.pdf", "listwright: Printing canceled\n"}, {"-o", "listing.txt", "listwright: Export canceled\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        TempTree scratch;
        scratch.file("tree/a.txt", "a");
        scratch.file("tree/sub/b.txt", "b");
        scratch.file("tree/sub/never-answers.bin", "x");
        scratch.file("out/" + std::string(c.target), "the previous listing");
        lw::test::UnansweringFileSystem stuck(scratch.path("tree/sub/never-answers.bin"));
        if (!stuck.usable())
            GTEST_SKIP() << "no file system that never answers here: " << stuck.whyNot();

        const pid_t child = start(scratch, {scratch.path("tree"), c.option, scratch.path("out/" + std::string(c.target))}, -1, &stuck);
        ASSERT_GT(child, 0);
        if (!stuck.answerGreeting(std::chrono::seconds(10))) {
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            if (WIFEXITED(status) && WEXITSTATUS(status) == kCouldNotMount)
                GTEST_SKIP() << "a FUSE file system cannot be mounted here (root and /dev/fuse are needed)";
            FAIL() << stuck.whyNot();
        }
        const bool waiting = stuck.waitForRequest(std::chrono::seconds(30));
        const Ending ending = waiting ? terminate(child) : Ending {};
        if (!waiting) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        ASSERT_TRUE(waiting) << "the run never reached the file: " << readWholeFile(scratch.path("stderr.txt"));
        ASSERT_TRUE(ending.ended);
        EXPECT_LT(ending.took, std::chrono::seconds(1));
        ASSERT_TRUE(WIFEXITED(ending.status)) << "ended by signal " << WTERMSIG(ending.status);
        EXPECT_EQ(WEXITSTATUS(ending.status), 143);
        EXPECT_NE(readWholeFile(scratch.path("stderr.txt")).find(c.message), std::string::npos)
            << readWholeFile(scratch.path("stderr.txt"));
        EXPECT_EQ(folderEntries(scratch.path("out")), std::vector<std::string> {c.target});
        EXPECT_EQ(readWholeFile(scratch.path("out/" + std::string(c.target))), "the previous listing");
    }
}

} // namespace
