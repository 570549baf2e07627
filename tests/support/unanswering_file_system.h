#pragma once

#include <chrono>
#include <string>

namespace lw::test {

// A FUSE file system over one existing file that answers the kernel's greeting and then
// reads nothing more: whoever looks at the file (a stat, an open) waits for an answer that
// never comes, as on a network file system whose server has gone, and no signal but a fatal
// one ends the wait.
//
// It is mounted in a child process between fork and exec, in a mount namespace of the
// child's own, so that no other process on the machine ever comes upon it; it goes away
// with the child. Mounting needs root and /dev/fuse.
class UnansweringFileSystem {
public:
    explicit UnansweringFileSystem(const std::string& file);
    // Ends the connection: every call still waiting fails.
    ~UnansweringFileSystem();
    UnansweringFileSystem(const UnansweringFileSystem&) = delete;
    UnansweringFileSystem& operator=(const UnansweringFileSystem&) = delete;

    // Whether /dev/fuse could be opened, and why not.
    bool usable() const { return device_ >= 0; }
    const std::string& whyNot() const { return whyNot_; }

    // In the child, between fork and exec (system calls only): a mount namespace of its own
    // with the file covered. False when that cannot be done.
    bool mountInChild() const;
    // In the parent: answers the greeting that follows the child's mount; false when none
    // came within `limit` (the child could not mount).
    bool answerGreeting(std::chrono::milliseconds limit);
    // Waits until a request is waiting, one that will never be answered; false at the limit.
    bool waitForRequest(std::chrono::milliseconds limit);

private:
    std::string file_;
    std::string options_;
    int device_ = -1;
    std::string whyNot_;
};

} // namespace lw::test
