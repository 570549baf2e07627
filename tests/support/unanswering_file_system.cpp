#include "support/unanswering_file_system.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fuse.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace lw::test {

UnansweringFileSystem::UnansweringFileSystem(const std::string& file) : file_(file)
{
    // Not closed on exec by itself: the child mounts with it and then closes it, so that the
    // program under test holds no end of the connection.
    device_ = ::open("/dev/fuse", O_RDWR);
    if (device_ < 0) {
        whyNot_ = std::string("/dev/fuse: ") + std::strerror(errno);
        return;
    }
    options_ = "fd=" + std::to_string(device_) + ",rootmode=100644,user_id=0,group_id=0";
}

UnansweringFileSystem::~UnansweringFileSystem()
{
    if (device_ >= 0)
        ::close(device_);
}

bool UnansweringFileSystem::mountInChild() const
{
    const bool mounted = device_ >= 0 && ::unshare(CLONE_NEWNS) == 0
        && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
        && ::mount("unanswering", file_.c_str(), "fuse.unanswering", MS_NOSUID | MS_NODEV, options_.c_str()) == 0;
    if (device_ >= 0)
        ::close(device_);
    return mounted;
}

bool UnansweringFileSystem::answerGreeting(std::chrono::milliseconds limit)
{
    // Until the child has mounted, the device is connected to nothing and polls as failed.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    pollfd ready {device_, POLLIN, 0};
    while (device_ >= 0 && std::chrono::steady_clock::now() < deadline) {
        if (::poll(&ready, 1, 10) > 0 && (ready.revents & POLLIN))
            break;
    }
    // Large enough for any request the kernel sends (it refuses smaller reads).
    std::vector<char> buffer(1 << 20);
    if (device_ < 0 || !(ready.revents & POLLIN)
        || ::read(device_, buffer.data(), buffer.size()) < static_cast<ssize_t>(sizeof(fuse_in_header))) {
        whyNot_ = "no greeting from the kernel: the child could not mount";
        return false;
    }
    const auto* header = reinterpret_cast<const fuse_in_header*>(buffer.data());
    if (header->opcode != FUSE_INIT) {
        whyNot_ = "the kernel's first request is no greeting";
        return false;
    }
    struct {
        fuse_out_header header;
        fuse_init_out init;
    } reply {};
    reply.header.len = sizeof reply;
    reply.header.unique = header->unique;
    reply.init.major = FUSE_KERNEL_VERSION;
    reply.init.minor = FUSE_KERNEL_MINOR_VERSION;
    reply.init.max_readahead = 65536;
    reply.init.max_write = 65536;
    if (::write(device_, &reply, sizeof reply) != static_cast<ssize_t>(sizeof reply)) {
        whyNot_ = std::string("answering the kernel's greeting: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool UnansweringFileSystem::waitForRequest(std::chrono::milliseconds limit)
{
    // The request is left unread, as by a server that has stopped: its caller waits as on a
    // network file system gone away, which only a fatal signal ends. (One that had been read
    // would hold even an exiting process until it was answered.)
    pollfd ready {device_, POLLIN, 0};
    return device_ >= 0 && ::poll(&ready, 1, static_cast<int>(limit.count())) > 0 && (ready.revents & POLLIN);
}

} // namespace lw::test
