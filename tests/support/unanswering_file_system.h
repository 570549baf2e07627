#pragma once

#include <chrono>
#include <string>

namespace lw::test {

// A FUSE file system mounted over one existing file that answers the kernel's greeting and
// then reads nothing more: whoever looks at the file (a stat, an open) waits for an answer
// that never comes, as on a network file system whose server has gone, and no signal but a
// fatal one ends the wait. Mounting needs root and /dev/fuse: mounted() says whether it could, and
// why not. Going away ends the connection, so every waiting call fails, and unmounts.
class UnansweringFileSystem {
public:
    explicit UnansweringFileSystem(const std::string& file);
    ~UnansweringFileSystem();
    UnansweringFileSystem(const UnansweringFileSystem&) = delete;
    UnansweringFileSystem& operator=(const UnansweringFileSystem&) = delete;

    bool mounted() const { return mounted_ && whyNot_.empty(); }
    const std::string& whyNot() const { return whyNot_; }
    // Waits until a request is waiting, one that will never be answered; false at the limit.
    bool waitForRequest(std::chrono::milliseconds limit);

private:
    std::string mountPoint_;
    int device_ = -1;
    bool mounted_ = false;
    std::string whyNot_;
};

} // namespace lw::test
