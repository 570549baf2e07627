/*
 * Runs the two socket loops of the worker. One answers detail requests, passing the file that came
 * with each to the matching reader; the other forks a helper for each start request, and that
 * helper then runs the first loop on the socket it was handed. Both loops handle one request at a
 * time and end with status 0 when receiving or sending fails. A descriptor received with a request
 * belongs to the loop, which closes it before waiting for the next.
 */
#include "request_loop.h"

#include <cerrno>
#include <csignal>
#include <string>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "details/worker_answer.h"
#include "platform/descriptor_passing.h"

namespace lw {
namespace {

// One request: its bytes and the file that came with them (-1 when none did).
bool receive(int socket, std::string& request, int& fileDescriptor)
{
    char bytes[64];
    const ssize_t got = receiveWithDescriptor(socket, bytes, sizeof(bytes), fileDescriptor);
    // An error gives -1, which must not reach the unsigned length, so it becomes an empty request.
    request.assign(bytes, got > 0 ? static_cast<std::size_t>(got) : 0);
    // The callers return at once on false, so a descriptor that arrived with a failed receive has
    // to be closed here.
    if (got <= 0 && fileDescriptor >= 0) {
        ::close(fileDescriptor);
        fileDescriptor = -1;
    }
    return got > 0;
}

bool writeAll(int socket, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return, where SIGPIPE would by default
        // end the process. A partial send is continued: after 60 of 100 bytes, the next call sends
        // the remaining 40.
        const ssize_t wrote = ::send(socket, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

std::string answer(const DetailReaders& readers, const std::string& request, int fileDescriptor)
{
    // Without a descriptor or a reader, an empty result is still encoded, so the requester is not
    // left waiting.
    if (request == "document\n")
        return encodeDocumentAnswer(fileDescriptor >= 0 && readers.document ? readers.document(fileDescriptor)
                                                                             : std::nullopt);
    if (request == "picture\n")
        return encodePictureAnswer(fileDescriptor >= 0 && readers.picture ? readers.picture(fileDescriptor)
                                                                           : std::nullopt);
    // Whatever is neither "document" nor "picture" ends up here, so an unknown request is treated
    // as a media one.
    return encodeMediaAnswer(fileDescriptor >= 0 && readers.media ? readers.media(fileDescriptor) : std::nullopt);
}

} // namespace

int serveDetailRequests(int socket, const DetailReaders& readers)
{
    for (;;) {
        std::string request;
        int fileDescriptor = -1;
        if (!receive(socket, request, fileDescriptor))
            return 0;
        const std::string text = answer(readers, request, fileDescriptor);
        if (fileDescriptor >= 0)
            ::close(fileDescriptor);
        if (!writeAll(socket, text))
            return 0;
    }
}

int serveHelperStarts(int socket, const DetailReaders& readers)
{
    // Helpers that end are reaped at once: the listing watches them through their descriptors.
    ::signal(SIGCHLD, SIG_IGN);
    // Taken before the fork, so that the helper can compare it with its parent.
    const pid_t launcher = ::getpid();
    for (;;) {
        std::string request;
        int helperSocket = -1;
        if (!receive(socket, request, helperSocket))
            return 0;
        if (request != "start\n" || helperSocket < 0) {
            if (helperSocket >= 0)
                ::close(helperSocket);
            if (!writeAll(socket, WorkerAnswer::none()))
                return 0;
            continue;
        }
        const pid_t helper = ::fork();
        if (helper == 0) {
            // The helper dies with the launcher, which dies with the listing.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // The death signal covers only a parent that dies after prctl. If the launcher had
            // ended before that, the helper would already have another parent, which this test
            // catches.
            if (::getppid() != launcher)
                return 0;
            ::signal(SIGCHLD, SIG_DFL);
            if (::dup2(helperSocket, STDIN_FILENO) < 0 || ::dup2(helperSocket, STDOUT_FILENO) < 0)
                return 0;
            ::close(helperSocket);
            // The helper returns from here with its own exit status and does not go back into the
            // launcher's loop.
            return serveDetailRequests(STDIN_FILENO, readers);
        }
        ::close(helperSocket);
        // A failed fork, or a helper that ended and was reaped before this call, leaves -1 and is
        // answered with "none".
        const int process = helper > 0 ? static_cast<int>(::syscall(SYS_pidfd_open, helper, 0)) : -1;
        const bool answered = process >= 0 ? sendWithDescriptor(socket, "started\nend\n", process)
                                           : writeAll(socket, WorkerAnswer::none());
        if (process >= 0)
            ::close(process);
        if (!answered)
            return 0;
    }
}

} // namespace lw
