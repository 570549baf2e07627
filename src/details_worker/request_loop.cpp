#include "request_loop.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace lw {
namespace {

// One request: its bytes and the file that came with them (-1 when none did).
bool receive(int socket, std::string& request, int& fileDescriptor, bool& ended)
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
    request.assign(bytes, got > 0 ? static_cast<std::size_t>(got) : 0);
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

std::string answer(const DetailReaders& readers, const std::string& request, int fileDescriptor)
{
    if (request == "document\n")
        return encodeDocumentAnswer(fileDescriptor >= 0 && readers.document ? readers.document(fileDescriptor)
                                                                             : std::nullopt);
    if (request == "picture\n")
        return encodePictureAnswer(fileDescriptor >= 0 && readers.picture ? readers.picture(fileDescriptor)
                                                                           : std::nullopt);
    return encodeMediaAnswer(fileDescriptor >= 0 && readers.media ? readers.media(fileDescriptor) : std::nullopt);
}

} // namespace

int serveDetailRequests(int socket, const DetailReaders& readers)
{
    for (;;) {
        std::string request;
        int fileDescriptor = -1;
        bool ended = false;
        if (!receive(socket, request, fileDescriptor, ended))
            return 0;
        const std::string text = answer(readers, request, fileDescriptor);
        if (fileDescriptor >= 0)
            ::close(fileDescriptor);
        if (!writeAll(socket, text))
            return 0;
    }
}

} // namespace lw
