#include "scan/folder_read_ahead.h"

#include <chrono>

#include "scan/folder_search_job.h"

namespace lw {
namespace {

// A worker waits once this many matches are held ahead of the writer: a run of huge
// folders must not pile up in memory faster than the writer takes it.
constexpr std::size_t kMostHeldMatches = std::size_t {1} << 16;
// How often a waiting writer looks at Cancel: well within the 100 ms a run has to stop.
constexpr auto kWriterPoll = std::chrono::milliseconds(10);

} // namespace

std::string searchPath(const FolderList& folders, std::uint32_t index)
{
    std::string path = folders.path(index);
    if (path.back() != '/')
        path += '/';
    return path;
}

FolderReadAhead::FolderReadAhead(const FolderList& folders, FolderDescriptors& descriptors, FileSystemTypes& fileSystems,
                                 const FileSearch& search, std::vector<std::uint32_t> sequence,
                                 std::atomic<bool>& cancelled, std::function<void()> whileWaiting, unsigned workers,
                                 std::size_t window, bool hashContent)
    : folders_(folders)
    , descriptors_(descriptors)
    , fileSystems_(fileSystems)
    , search_(search)
    , sequence_(std::move(sequence))
    , cancelled_(cancelled)
    , whileWaiting_(std::move(whileWaiting))
    , hashContent_(hashContent)
    , slots_(window < 1 ? 1 : window)
{
    const std::lock_guard lock(mutex_);
    for (unsigned i = 0; i < (workers < 1 ? 1 : workers); ++i)
        workers_.emplace_back([this] { work(); });
}

FolderReadAhead::~FolderReadAhead()
{
    cancelled_ = true;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workersWake_.notify_all();
    for (auto& worker : workers_)
        worker.join();
    // Folders taken ahead that the writer never finished.
    for (std::size_t position = current_; position < nextTaken_; ++position) {
        const Slot& slot = slotAt(position);
        if (slot.opened && slot.folder.handle.descriptor >= 0)
            descriptors_.release(sequence_[position]);
    }
}

void FolderReadAhead::work()
{
    std::unique_lock lock(mutex_);
    while (true) {
        workersWake_.wait(lock, [this] {
            return stopping_ || nextTaken_ >= sequence_.size() || nextTaken_ < current_ + slots_.size();
        });
        if (stopping_ || nextTaken_ >= sequence_.size() || cancelled_.load(std::memory_order_relaxed))
            return;
        const std::size_t position = nextTaken_++;
        lock.unlock();
        searchAt(position);
        lock.lock();
    }
}

void FolderReadAhead::searchAt(std::size_t position)
{
    const std::uint32_t index = sequence_[position];
    OpenFolder folder;
    folder.handle = descriptors_.acquire(index);
    if (folder.handle.descriptor >= 0)
        folder.fileSystemType = fileSystems_.typeOf(folders_[index].Device, folder.handle.descriptor);
    Slot& slot = slotAt(position);
    {
        const std::lock_guard lock(mutex_);
        slot.folder = folder;
        slot.opened = true;
        slot.done = folder.handle.descriptor < 0; // searched as empty
    }
    writerWakes_.notify_one();
    if (folder.handle.descriptor < 0)
        return;

    const std::string path = searchPath(folders_, index);
    SearchFolder where;
    where.descriptor = folder.handle.descriptor;
    where.readBefore = folder.handle.readBefore;
    where.path = path;
    where.fileSystemType = folder.fileSystemType;
    SearchOutcome outcome = searchFolderJob(search_, where, cancelled_, hashContent_,
                                            [&](MatchBatch&& batch) { return handOn(position, std::move(batch)); });
    {
        const std::lock_guard lock(mutex_);
        slot.outcome = std::move(outcome);
        slot.done = true;
    }
    writerWakes_.notify_one();
}

// Hands a batch to the writer; false when the run stops.
bool FolderReadAhead::handOn(std::size_t position, MatchBatch&& batch)
{
    std::unique_lock lock(mutex_);
    Slot& slot = slotAt(position);
    heldMatches_ += batch.size();
    slot.held += batch.size();
    slot.batches.push_back(std::move(batch));
    writerWakes_.notify_one();
    // The writer's own folder waits for nobody: the writer takes its matches as they come.
    ++pausedWorkers_;
    workersWake_.wait(lock, [&] { return stopping_ || position == current_ || heldMatches_ < kMostHeldMatches; });
    --pausedWorkers_;
    return !stopping_ && !cancelled_.load(std::memory_order_relaxed);
}

template <typename Ready>
bool FolderReadAhead::waitForWorkers(std::unique_lock<std::mutex>& lock, Ready ready)
{
    while (!cancelled_.load(std::memory_order_relaxed)) {
        if (writerWakes_.wait_for(lock, kWriterPoll, ready))
            return true;
        lock.unlock();
        whileWaiting_();
        lock.lock();
    }
    return false;
}

const FolderReadAhead::OpenFolder* FolderReadAhead::open(std::size_t position)
{
    Slot& slot = slotAt(position);
    std::unique_lock lock(mutex_);
    if (!waitForWorkers(lock, [&] { return slot.opened; }))
        return nullptr;
    return &slot.folder;
}

bool FolderReadAhead::nextBatch(std::size_t position, MatchBatch& batch)
{
    Slot& slot = slotAt(position);
    std::unique_lock lock(mutex_);
    if (!waitForWorkers(lock, [&] { return !slot.batches.empty() || slot.done; }) || slot.batches.empty())
        return false;
    batch = std::move(slot.batches.front());
    slot.batches.pop_front();
    heldMatches_ -= batch.size();
    slot.held -= batch.size();
    // Only a worker held back by the bound waits for matches to be taken.
    const bool wakeWorkers = pausedWorkers_ > 0;
    lock.unlock();
    if (wakeWorkers)
        workersWake_.notify_all();
    return true;
}

const SearchOutcome& FolderReadAhead::outcome(std::size_t position)
{
    return slotAt(position).outcome;
}

void FolderReadAhead::finish(std::size_t position)
{
    Slot& slot = slotAt(position);
    bool wakeAll = false;
    {
        const std::lock_guard lock(mutex_);
        if (slot.folder.handle.descriptor >= 0) {
            descriptors_.markRead(sequence_[position]);
            descriptors_.release(sequence_[position]);
        }
        heldMatches_ -= slot.held;
        slot = Slot {};
        ++current_;
        wakeAll = pausedWorkers_ > 0;
    }
    // The window moved by one folder: one worker may take it, unless workers held back by
    // the bound wait to see whether theirs is now the writer's folder.
    if (wakeAll)
        workersWake_.notify_all();
    else
        workersWake_.notify_one();
}

} // namespace lw
