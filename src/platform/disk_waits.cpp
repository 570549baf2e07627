#include "platform/disk_waits.h"

#include <sys/resource.h>

namespace lw {
namespace {

// An entry or folder read from the caches takes microseconds; a device read, a tenth of a
// millisecond even on a fast disk.
constexpr auto kLongEnoughToHaveWaited = std::chrono::microseconds(100);

std::uint64_t blocksReadByThisThread()
{
    struct rusage usage {};
    if (::getrusage(RUSAGE_THREAD, &usage) != 0)
        return 0;
    return static_cast<std::uint64_t>(usage.ru_inblock);
}

} // namespace

DiskWaitWatch::DiskWaitWatch() : blocksAtStart_(blocksReadByThisThread()) {}

bool DiskWaitWatch::waitedAfter(std::chrono::steady_clock::duration elapsed)
{
    return elapsed >= kLongEnoughToHaveWaited && blocksReadByThisThread() > blocksAtStart_;
}

} // namespace lw
