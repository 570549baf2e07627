#pragma once

#include <chrono>
#include <cstdint>

namespace lw {

// Requests kept before a device that makes the run wait: most disks serve several at once,
// and a thread that waits uses no processor meanwhile.
constexpr unsigned kThreadsWhileWaitingForTheDisk = 16;

// Tells whether the calling thread has had to wait for a device: blocks read for it, as the
// kernel counts them per thread. Folders and file facts in the system's caches read no block,
// so a listing of a tree read before never sees one; a cold cache shows at its first folder.
// Asking costs a system call, so an operation is looked at only when it took long enough to
// have waited at all.
class DiskWaitWatch {
public:
    // Takes the calling thread's count so far; every later call comes from the same thread.
    DiskWaitWatch();

    // After an operation that took `elapsed`: whether the thread has read from a device since
    // the watch began.
    bool waitedAfter(std::chrono::steady_clock::duration elapsed);

private:
    std::uint64_t blocksAtStart_;
};

} // namespace lw
