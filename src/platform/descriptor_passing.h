#pragma once

#include <cstddef>
#include <string_view>
#include <sys/types.h>

namespace lw {

// Bytes over a local socket with one open descriptor beside them (SCM_RIGHTS), the way the
// details worker and the listing hand each other files, sockets and processes.

// Sends all of `bytes` in one message with a copy of `fileDescriptor`; false when the other end
// is gone (no SIGPIPE) or took fewer bytes.
bool sendWithDescriptor(int socket, std::string_view bytes, int fileDescriptor);

// Receives one message into `buffer`: the number of bytes (0 at the end of the stream, -1 on
// an error), and in `fileDescriptor` the descriptor that came with it (close-on-exec), or -1.
ssize_t receiveWithDescriptor(int socket, char* buffer, std::size_t size, int& fileDescriptor);

} // namespace lw
