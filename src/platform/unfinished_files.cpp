#include "platform/unfinished_files.h"

#include <atomic>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace lw {
namespace {

// A signal handler reads these: fixed slots and atomics, no lock and no allocation. A run
// stages one output at a time; the slots leave room to spare.
constexpr int kSlots = 8;
enum : int { kFree, kWriting, kRegistered };

struct Slot {
    std::atomic<int> state = kFree;
    int folderFd = -1;
    char name[NAME_MAX + 1] = {};
};

Slot slots[kSlots];
std::atomic<int> puttingInPlace = 0;
static_assert(std::atomic<int>::is_always_lock_free);

} // namespace

void addUnfinishedFile(int folderFd, const std::string& name)
{
    if (name.size() > NAME_MAX)
        return; // no such file can exist
    for (Slot& slot : slots) {
        int free = kFree;
        if (!slot.state.compare_exchange_strong(free, kWriting))
            continue;
        slot.folderFd = folderFd;
        std::memcpy(slot.name, name.c_str(), name.size() + 1);
        slot.state.store(kRegistered, std::memory_order_release);
        return;
    }
}

void forgetUnfinishedFile(int folderFd, const std::string& name)
{
    for (Slot& slot : slots) {
        if (slot.state.load(std::memory_order_acquire) == kRegistered && slot.folderFd == folderFd && name == slot.name) {
            slot.state.store(kFree, std::memory_order_release);
            return;
        }
    }
}

bool removeUnfinishedFiles()
{
    if (puttingInPlace.load() > 0)
        return false;
    for (Slot& slot : slots) {
        int registered = kRegistered;
        if (slot.state.compare_exchange_strong(registered, kWriting)) {
            ::unlinkat(slot.folderFd, slot.name, 0);
            slot.state.store(kFree);
        }
    }
    return true;
}

PuttingInPlace::PuttingInPlace()
{
    ++puttingInPlace;
}

PuttingInPlace::~PuttingInPlace()
{
    --puttingInPlace;
}

} // namespace lw
