#include "request_loop.h"

#include "details/worker_answer.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace lw {
namespace {

// One request: its word and the file that came with them (-1 when none did).
bool receive(int socket, std::string& word, int& fileDescriptor, bool& ended)
{
    char bytes[64];
    iovec part {bytes, sizeof(bytes)};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message {};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof(control);
    ssize_t got;
    do {
        got = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
    } while (got < 0 && errno == EINTR);
    ended = got <= 0;
    word.assign(bytes, got > 0 ? static_cast<std::size_t>(got) : 0);
    word = word.substr(0, word.find('\n'));
    fileDescriptor = -1;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS)
            std::memcpy(&fileDescriptor, CMSG_DATA(header), sizeof(int));
    }
    return !ended;
}

bool writeAll(int socket, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::send(socket, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

} // namespace

int serveRequests(int socket, const std::map<std::string, RequestAnswerer, std::less<>>& answerers)
{
    for (;;) {
        std::string word;
        int fileDescriptor = -1;
        bool ended = false;
        if (!receive(socket, word, fileDescriptor, ended))
            return 0;
        std::string answer = WorkerAnswer::none();
        if (fileDescriptor >= 0) {
            if (const auto answerer = answerers.find(word); answerer != answerers.end())
                answer = answerer->second(fileDescriptor);
            ::close(fileDescriptor);
        }
        if (!writeAll(socket, answer))
            return 0;
    }
}

} // namespace lw
