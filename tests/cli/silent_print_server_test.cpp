/*
 * Runs the program's PDF output against a print server that accepts connections but never answers.
 * The server listens on a Unix socket in the scratch tree and counts connections from its own
 * thread, while the program runs as a forked child whose environment points at that socket. One
 * test lets the run finish and checks its time and paper size; the other interrupts it once a
 * connection has been counted.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/child_process.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"
#include "support/wait_until.h"

extern char** environ;

namespace {

using lw::test::TempTree;
using lw::test::quoted;
using lw::test::readWholeFile;
using lw::test::waitUntil;

// A print server that takes every connection and never says a word: what a hung or
// half-started CUPS looks like to libcups, which then waits a minute per request.
class SilentPrintServer {
public:
    explicit SilentPrintServer(const std::string& path) : path_(path)
    {
        listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // The address was zeroed and the last byte is left alone, so the path stays terminated.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (listening_ < 0 || ::bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listening_, 16) != 0)
            throw std::runtime_error("silent print server at " + path + ": " + std::strerror(errno));
        acceptor_ = std::thread([this] {
            // The loop ends when accept4 fails, which the destructor brings about by shutting the
            // socket down.
            for (int client; (client = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
                // Kept open so that the client goes on waiting; closing it would give the client
                // an end of file to react to.
                held_.push_back(client);
                ++connections_;
            }
        });
    }
    // The order matters: shutdown wakes the blocked accept4, the join then waits for the thread,
    // and only after that are the descriptors closed and held_ read without a lock.
    ~SilentPrintServer()
    {
        ::shutdown(listening_, SHUT_RDWR);
        acceptor_.join();
        ::close(listening_);
        for (const int client : held_)
            ::close(client);
    }
    int connections() const { return connections_; }

private:
    std::string path_;
    int listening_ = -1;
    std::thread acceptor_;
    std::vector<int> held_;
    // Atomic because the test reads it while the acceptor thread is still counting.
    std::atomic<int> connections_ {0};
};

// `--pdf` without `--paper`, with CUPS_SERVER on the silent server and libpaper set to
// Letter; stderr goes to a file of the scratch tree.
pid_t startPdfRun(const TempTree& scratch, const std::string& server)
{
    std::vector<std::string> environment = {"CUPS_SERVER=" + server, "PAPERSIZE=letter"};
    for (char** entry = environ; *entry; ++entry) {
        // The lengths 12 and 10 take in the equals sign, so only these exact names are dropped and
        // the values set above have no rivals.
        if (std::strncmp(*entry, "CUPS_SERVER=", 12) != 0 && std::strncmp(*entry, "PAPERSIZE=", 10) != 0)
            environment.emplace_back(*entry);
    }
    // Pointers are taken only once the list is complete, since growing it could move the strings.
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    // Built before the fork: the server's thread makes this process multithreaded, so the child
    // should not allocate memory before execve.
    const std::string tree = scratch.path("tree");
    const std::string pdf = scratch.path("out.pdf");
    const std::string errors = scratch.path("stderr.txt");
    const pid_t child = ::fork();
    if (child == 0) {
        const int errorsFd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(errorsFd, STDERR_FILENO);
        const char* argv[] = {LW_BINARY, tree.c_str(), "--pdf", pdf.c_str(), "--quiet", nullptr};
        ::execve(LW_BINARY, const_cast<char**>(argv), envp.data());
        ::_exit(127);
    }
    return child;
}

// The exit status once the child ends within `limit`; -1 (and the test failed) when it
// had to be killed.
int exitStatusWithin(pid_t child, std::chrono::milliseconds limit)
{
    const int status = lw::test::waitForExit(child, limit);
    // A child ended by a signal also gives -1, so it cannot pass for one that exited by itself.
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SilentPrintServer, PdfWithoutPaperGivesUpOnItAndTakesLibpapersPaper)
{
    TempTree scratch;
    scratch.file("tree/a.txt", "x");
    SilentPrintServer server(scratch.path("cups.sock"));
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = startPdfRun(scratch, scratch.path("cups.sock"));
    ASSERT_GT(child, 0);
    EXPECT_EQ(exitStatusWithin(child, std::chrono::seconds(10)), 0) << readWholeFile(scratch.path("stderr.txt"));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    // The limit of ten seconds above only stops a hung run; this is the real bound, and it
    // includes starting the process.
    EXPECT_LT(took.count(), 3000);
    EXPECT_GE(server.connections(), 1) << "the print server was asked";

    const std::string info = lw::test::shellOutput("pdfinfo " + quoted(scratch.path("out.pdf")) + " 2>&1").output;
    // Letter is 8.5 by 11 inches, which at 72 points an inch makes 612 by 792, so the size came
    // from PAPERSIZE.
    EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
}

TEST(SilentPrintServer, CtrlCWhileThePrintServerIsWaitedForCancels)
{
    TempTree scratch;
    scratch.file("tree/a.txt", "x");
    SilentPrintServer server(scratch.path("cups.sock"));
    const pid_t child = startPdfRun(scratch, scratch.path("cups.sock"));
    ASSERT_GT(child, 0);
    // Without this wait the signal could arrive before the program has turned to the print server,
    // and the test would miss the case it is for.
    ASSERT_TRUE(waitUntil(std::chrono::seconds(10), [&] { return server.connections() >= 1; }));
    ::kill(child, SIGINT);
    // 130 is 128 plus SIGINT's number 2, returned by a normal exit and not by death from the
    // signal.
    EXPECT_EQ(exitStatusWithin(child, std::chrono::milliseconds(900)), 130);
    EXPECT_EQ(readWholeFile(scratch.path("stderr.txt")), "listwright: Printing canceled\n");
    // A cancelled run must leave no PDF at the target path.
    EXPECT_NE(::access(scratch.path("out.pdf").c_str(), F_OK), 0);
}

} // namespace
