/*
 * Runs a CUPS scheduler inside a scratch folder and gives it one queue that prints into a file.
 * The constructor starts the scheduler, waits until its socket answers, points CUPS_SERVER at it
 * and only then adds the queue, because lpadmin finds the server through that variable. A failed
 * step leaves its reason in unavailable_. Finished jobs and received documents are afterwards read
 * straight from the scheduler's log and spool files, so those readers depend on the configuration
 * written at the start.
 */
#include "support/private_print_server.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/child_process.h"
#include "support/pdf_words.h"

namespace lw::test {
namespace {

// The scheduler and its admin tool live in sbin, which a user's PATH may leave out.
std::string findProgram(const std::string& name)
{
    // Folders of the caller's PATH are tried first; the two sbin folders serve as a fallback, also
    // when PATH is not set.
    std::string dirs = std::getenv("PATH") ? std::getenv("PATH") : "";
    dirs += ":/usr/sbin:/sbin";
    std::istringstream list(dirs);
    for (std::string dir; std::getline(list, dir, ':');) {
        const std::string candidate = dir + "/" + name;
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

void writeFile(const std::string& path, const std::string& content, mode_t mode = 0644)
{
    // The temporary stream closes at the end of this statement, so the content is on file before
    // the mode changes and before another program opens it.
    std::ofstream(path) << content;
    ::chmod(path.c_str(), mode);
}

// Tells whether a server is listening on the socket. A socket file may exist before that, so only
// a successful connection counts as ready.
bool accepts(const std::string& socketPath)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // At most all but the last byte is copied; the structure was zeroed, so the path stays
    // terminated.
    socketPath.copy(address.sun_path, sizeof(address.sun_path) - 1);
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

// The queue's driver hands the document on unchanged, so the device file holds the very
// pages the program sent. A queue without any filter would never open its file device.
const char* const kPassThroughFilter = "#!/bin/sh\nexec cat \"${6:--}\"\n";

// A minimal PPD with Letter as its only paper. The cupsFilter line takes application/pdf at cost 0
// and names the filter by its full path, so PDF jobs go through the script as they are.
std::string driverDescription(const std::string& filter)
{
    return "*PPD-Adobe: \"4.3\"\n"
           "*FormatVersion: \"4.3\"\n"
           "*FileVersion: \"1.0\"\n"
           "*LanguageVersion: English\n"
           "*LanguageEncoding: ISOLatin1\n"
           "*PCFileName: \"LISTFILE.PPD\"\n"
           "*Manufacturer: \"Test\"\n"
           "*Product: \"(File)\"\n"
           "*ModelName: \"File\"\n"
           "*ShortNickName: \"File\"\n"
           "*NickName: \"File\"\n"
           "*PSVersion: \"(3010.000) 0\"\n"
           "*LanguageLevel: \"3\"\n"
           "*ColorDevice: False\n"
           "*DefaultColorSpace: Gray\n"
           "*FileSystem: False\n"
           "*Throughput: \"1\"\n"
           "*LandscapeOrientation: Plus90\n"
           "*TTRasterizer: Type42\n"
           "*cupsFilter: \"application/pdf 0 " +
        filter +
        "\"\n"
        "*OpenUI *PageSize/Page Size: PickOne\n"
        "*OrderDependency: 10 AnySetup *PageSize\n"
        "*DefaultPageSize: Letter\n"
        "*PageSize Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
        "*CloseUI: *PageSize\n"
        "*OpenUI *PageRegion: PickOne\n"
        "*OrderDependency: 10 AnySetup *PageRegion\n"
        "*DefaultPageRegion: Letter\n"
        "*PageRegion Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
        "*CloseUI: *PageRegion\n"
        "*DefaultImageableArea: Letter\n"
        "*ImageableArea Letter/US Letter: \"18 36 594 756\"\n"
        "*DefaultPaperDimension: Letter\n"
        "*PaperDimension Letter/US Letter: \"612 792\"\n";
}

} // namespace

PrivatePrintServer::PrivatePrintServer(const std::string& queue) : queue_(queue)
{
    // The scheduler runs its filters as an unprivileged user when started as root: they
    // must reach the driver and the spooled files.
    ::chmod(folder_.root().c_str(), 0755);
    if (start())
        addQueue();
}

PrivatePrintServer::~PrivatePrintServer()
{
    // An id of -1 means there is no child to stop, and kill with -1 would signal every process
    // this user may signal. The wait comes before the scratch folder goes, since members are
    // destroyed after this body, and the scheduler may still be writing there.
    if (scheduler_ > 0) {
        ::kill(scheduler_, SIGTERM);
        waitForExit(scheduler_, std::chrono::seconds(30));
    }
}

bool PrivatePrintServer::start()
{
    const std::string cupsd = findProgram("cupsd");
    if (cupsd.empty()) {
        unavailable_ = "no CUPS scheduler (cupsd) is installed";
        return false;
    }
    for (const char* dir : {"spool", "cache", "state", "log", "tmp", "device", "driver"})
        folder_.folder(dir);
    const std::string root = folder_.root();
    // FileDevice is needed because CUPS otherwise refuses a queue with a file: device. The other
    // entries keep what the scheduler writes inside the scratch folder.
    std::string files = "FileDevice Yes\nServerRoot " + root + "\nRequestRoot " + root + "/spool\nCacheDir " + root +
        "/cache\nStateDir " + root + "/state\nTempDir " + root + "/tmp\nAccessLog " + root + "/log/access_log\nErrorLog " + root +
        "/log/error_log\nPageLog " + root + "/log/page_log\n";
    if (::geteuid() != 0) {
        // Not root: the scheduler cannot change users and runs everything as this one.
        files += std::string("User ") + ::getpwuid(::geteuid())->pw_name + "\nGroup " + ::getgrgid(::getegid())->gr_name + "\n";
    }
    writeFile(root + "/cups-files.conf", files);
    // Two settings here are relied on further down: PageLogFormat writes the job id, a blank and
    // the title, which finishedJobs splits again, and PreserveJobFiles keeps the documents that
    // spooledDocument points to.
    writeFile(root + "/cupsd.conf", "Listen " + root + "/cups.sock\n"
                                    "LogLevel info\n"
                                    "PageLogFormat %j %{job-name}\n"
                                    "PreserveJobFiles Yes\n"
                                    "PreserveJobHistory Yes\n"
                                    "WebInterface No\n"
                                    "Browsing No\n"
                                    "DefaultAuthType None\n"
                                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");

    scheduler_ = ::fork();
    // The child leaves through _exit, so the exit handlers and unwritten buffers it inherited from
    // the test program are not run or flushed a second time. The option -f keeps cupsd in the
    // foreground, so the forked id remains the scheduler's own for waiting and signalling.
    if (scheduler_ == 0) {
        const std::string log = root + "/log/scheduler.out";
        // The first stream empties the file and the second appends to it, so error messages do not
        // overwrite it from the start.
        if (!std::freopen(log.c_str(), "w", stdout) || !std::freopen(log.c_str(), "a", stderr))
            ::_exit(127);
        ::execl(cupsd.c_str(), "cupsd", "-f", "-c", (root + "/cupsd.conf").c_str(), "-s", (root + "/cups-files.conf").c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const std::string socket = root + "/cups.sock";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!accepts(socket)) {
        // With WNOHANG, waitpid returns 0 while the child runs and its id once it has ended, so a
        // scheduler that gives up at once is noticed without using up the ten seconds.
        if (::waitpid(scheduler_, nullptr, WNOHANG) == scheduler_ || std::chrono::steady_clock::now() > deadline) {
            scheduler_ = -1;
            unavailable_ = "the private cupsd did not start: " + readWholeFile(root + "/log/scheduler.out") +
                commandOutput("tail -5 " + quoted(root + "/log/error_log") + " 2>/dev/null");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::setenv("CUPS_SERVER", socket.c_str(), 1);
    return true;
}

bool PrivatePrintServer::addQueue()
{
    const std::string lpadmin = findProgram("lpadmin");
    if (lpadmin.empty()) {
        unavailable_ = "no CUPS admin tool (lpadmin) is installed";
        return false;
    }
    const std::string filter = folder_.path("driver/pass-through");
    // The filter must be executable, and both driver files must be in place before lpadmin runs,
    // as it is handed the description and that names the filter.
    writeFile(filter, kPassThroughFilter, 0755);
    const std::string description = folder_.path("driver/file.ppd");
    writeFile(description, driverDescription(filter));
    // The queue is also the server's default, as the printer a user has set up would be.
    const std::string command = quoted(lpadmin) + " -p " + quoted(queue_) + " -v " + quoted("file://" + deviceFile()) + " -P " +
        quoted(description) + " -E 2>&1 && " + quoted(lpadmin) + " -d " + quoted(queue_) + " 2>&1";
    // commandOutput returns text but no exit status, so the word FAILED carries it. It is printed
    // when either lpadmin call fails; the second is not tried after a failed first.
    const std::string said = commandOutput(command + " || echo FAILED");
    if (said.find("FAILED") != std::string::npos) {
        unavailable_ = "the private cupsd refused the queue: " + said;
        return false;
    }
    return true;
}

std::vector<PrivatePrintServer::FinishedJob> PrivatePrintServer::finishedJobs() const
{
    std::vector<FinishedJob> jobs;
    std::ifstream log(folder_.path("log/page_log"));
    for (std::string line; std::getline(log, line);) {
        const auto blank = line.find(' ');
        // Only the first blank separates: "12 My report" gives id 12 and title "My report". Lines
        // without a blank are skipped, and a log not yet written gives an empty list.
        if (blank != std::string::npos)
            jobs.push_back({std::atoi(line.substr(0, blank).c_str()), line.substr(blank + 1)});
    }
    return jobs;
}

std::string PrivatePrintServer::spooledDocument(int job) const
{
    char name[32];
    // CUPS names a spooled document by job number and document number, so the first document of
    // job 12 is d00012-001.
    std::snprintf(name, sizeof(name), "spool/d%05d-001", job);
    return folder_.path(name);
}

} // namespace lw::test
