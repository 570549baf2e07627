/*
 * Passes one open descriptor between processes by placing it in a message's control data, with
 * ordinary bytes as the payload. Both functions build the same layout, one iovec and room for a
 * single int, and repeat the call when a signal interrupts it.
 */
#include "platform/descriptor_passing.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace lw {

bool sendWithDescriptor(int socket, std::string_view bytes, int fileDescriptor)
{
    iovec part {const_cast<char*>(bytes.data()), bytes.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message {};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof(control);
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &fileDescriptor, sizeof(int));
    // MSG_NOSIGNAL: a peer that died must not take this process down with SIGPIPE.
    ssize_t sent;
    do {
        sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    // A failed send leaves sent at -1, which matches no byte count, so errors and short sends both
    // give false.
    return sent == static_cast<ssize_t>(bytes.size());
}

ssize_t receiveWithDescriptor(int socket, char* buffer, std::size_t size, int& fileDescriptor)
{
    iovec part {buffer, size};
    // Zeroed so that a failed recvmsg, which fills in nothing, leaves no SCM_RIGHTS header for the
    // loop below to find.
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
    fileDescriptor = -1;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS)
            std::memcpy(&fileDescriptor, CMSG_DATA(header), sizeof(int));
    }
    return got;
}

} // namespace lw
