#include "support/unanswering_file_system.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fuse.h>
#include <poll.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace lw::test {
namespace {

// Large enough for any request the kernel sends (it refuses smaller reads).
constexpr std::size_t kRequestBuffer = 1 << 20;

bool readRequest(int device, std::vector<char>& buffer, int timeoutMilliseconds)
{
    pollfd ready {device, POLLIN, 0};
    if (::poll(&ready, 1, timeoutMilliseconds) <= 0)
        return false;
    return ::read(device, buffer.data(), buffer.size()) >= static_cast<ssize_t>(sizeof(fuse_in_header));
}

} // namespace

UnansweringFileSystem::UnansweringFileSystem(const std::string& file) : mountPoint_(file)
{
    device_ = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (device_ < 0) {
        whyNot_ = std::string("/dev/fuse: ") + std::strerror(errno);
        return;
    }
    const std::string options = "fd=" + std::to_string(device_) + ",rootmode=100644,user_id=0,group_id=0";
    if (::mount("unanswering", file.c_str(), "fuse.unanswering", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        whyNot_ = "mounting a FUSE file system: " + std::string(std::strerror(errno));
        return;
    }
    mounted_ = true;
    // The greeting is answered, or every request would wait for it before it is even sent.
    std::vector<char> buffer(kRequestBuffer);
    if (!readRequest(device_, buffer, 5000)) {
        whyNot_ = "no greeting from the kernel";
        return;
    }
    const auto* header = reinterpret_cast<const fuse_in_header*>(buffer.data());
    if (header->opcode != FUSE_INIT) {
        whyNot_ = "the kernel's first request is no greeting";
        return;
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
    if (::write(device_, &reply, sizeof reply) != static_cast<ssize_t>(sizeof reply))
        whyNot_ = std::string("answering the kernel's greeting: ") + std::strerror(errno);
}

UnansweringFileSystem::~UnansweringFileSystem()
{
    // Closing the device ends the connection: whatever waits gets an error.
    if (device_ >= 0)
        ::close(device_);
    if (mounted_)
        ::umount2(mountPoint_.c_str(), MNT_DETACH);
}

bool UnansweringFileSystem::waitForRequest(std::chrono::milliseconds limit)
{
    if (!mounted())
        return false;
    // The request is left unread, as by a server that has stopped: its caller waits as on
    // a network file system gone away, which only a fatal signal ends. (One that had been
    // read would hold even an exiting process until it is answered.)
    pollfd ready {device_, POLLIN, 0};
    return ::poll(&ready, 1, static_cast<int>(limit.count())) > 0;
}

} // namespace lw::test
