#include "scan/folder_read_ahead.h"

#include <chrono>
#include <sys/stat.h>

#include "scan/folder_search_job.h"

namespace lw {
namespace {

// A worker waits once this many matches are held ahead of the writer: a run of huge
// folders must not pile up in memory faster than the writer takes it.
constexpr std::size_t kMostHeldMatches = std::size_t {1} << 16;
// How often a waiting writer looks at Cancel: well within the 100 ms a run has to stop.
constexpr auto kWriterPoll = std::chrono::milliseconds(10);
// A hash job ends after this many bytes or files: small files go in runs, so that a folder
// of thousands costs few turns of the lock, and a large file is a job of its own.
constexpr std::uint64_t kHashJobBytes = std::uint64_t {1} << 20;
constexpr std::uint32_t kHashJobFiles = 32;
// A worker that has searched this far ahead of the hashing hashes before it searches on:
// the batches waiting for their hashes stay few, in the writer's folder too.
constexpr std::size_t kMostQueuedHashJobs = 64;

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
                                 std::size_t window, bool hashContent, ContentHasher hasher, DetailSource details)
    : folders_(folders)
    , descriptors_(descriptors)
    , fileSystems_(fileSystems)
    , search_(search)
    , sequence_(std::move(sequence))
    , cancelled_(cancelled)
    , whileWaiting_(std::move(whileWaiting))
    , hashContent_(hashContent)
    , hasher_(std::move(hasher))
    , details_(std::move(details))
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
        // A worker with no folder left stays: another's folder may still give it files to hash.
        workersWake_.wait(lock, [this] {
            return stopping_ || !hashJobs_.empty()
                || (nextTaken_ < sequence_.size() && nextTaken_ < current_ + slots_.size());
        });
        if (stopping_ || cancelled_.load(std::memory_order_relaxed))
            return;
        // Hashes first: they are of folders already taken, nearer the writer.
        if (!hashJobs_.empty()) {
            runHashJob(lock);
            continue;
        }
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
    SearchOutcome outcome
        = searchFolderJob(search_, where, cancelled_, [&](MatchBatch&& batch) { return handOn(position, std::move(batch)); });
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
    slot.batches.push_back({std::move(batch), 0});
    if ((hashContent_ || details_) && queueHashJobs(position, slot.batches.back()) > 0)
        workersWake_.notify_all();
    else
        writerWakes_.notify_one();
    // The writer's own folder waits for nobody: the writer takes its matches as they come.
    // A worker held back hashes meanwhile, so the hashing the writer waits for goes on.
    while (!stopping_ && !cancelled_.load(std::memory_order_relaxed)) {
        const bool heldBack = (position != current_ && heldMatches_ >= kMostHeldMatches) || hashJobs_.size() >= kMostQueuedHashJobs;
        if (!heldBack)
            break;
        if (!hashJobs_.empty()) {
            runHashJob(lock);
            continue;
        }
        ++pausedWorkers_;
        workersWake_.wait(lock);
        --pausedWorkers_;
    }
    return !stopping_ && !cancelled_.load(std::memory_order_relaxed);
}

bool FolderReadAhead::readsDetails(bool folderDetails, const MatchBatch::Match& match)
{
    // A catalogue records a link as itself: its target's details are not the link's.
    return folderDetails && !S_ISLNK(match.file.mode);
}

std::size_t FolderReadAhead::queueHashJobs(std::size_t position, HeldBatch& held)
{
    const OpenFolder& folder = slotAt(position).folder;
    // The contents of a pseudo file system's files are no data: no details there.
    const bool folderDetails = details_ && !isPseudoFileSystem(folder.fileSystemType);
    const auto& matches = held.batch.matches;
    if (folderDetails)
        held.batch.details.resize(matches.size());
    HashJob job;
    std::uint64_t bytes = 0;
    std::uint32_t files = 0;
    const auto queue = [&](std::uint32_t end) {
        job.end = end;
        hashJobs_.push(job);
        ++held.unhashed;
        files = 0;
        bytes = 0;
    };
    for (std::uint32_t i = 0; i < matches.size(); ++i) {
        const bool hashed = hashes(matches[i]);
        if (!hashed && !readsDetails(folderDetails, matches[i]))
            continue;
        if (files == 0)
            job = {position, hashJobsMade_++, &held, folder.handle.descriptor, folderDetails, i, i};
        ++files;
        if (hashed)
            bytes += matches[i].file.size;
        if (bytes >= kHashJobBytes || files >= kHashJobFiles)
            queue(i + 1);
    }
    if (files > 0)
        queue(static_cast<std::uint32_t>(matches.size()));
    return held.unhashed;
}

void FolderReadAhead::runHashJob(std::unique_lock<std::mutex>& lock)
{
    const HashJob job = hashJobs_.top();
    hashJobs_.pop();
    lock.unlock();
    // Only this job's matches are written, and the batch is not taken before its jobs are done.
    MatchBatch& batch = job.held->batch;
    const std::function<bool()> stopRequested = [this] { return cancelled_.load(std::memory_order_relaxed); };
    const DetailFile detailFile {job.folderDescriptor, stopRequested};
    std::string name; // the batch's names are not terminated
    FileRecord record; // the detail readers are given the name as a record's
    for (std::uint32_t i = job.begin; i < job.end && !stopRequested(); ++i) {
        MatchBatch::Match& match = batch.matches[i];
        const bool hashed = hashes(match);
        const bool detailed = readsDetails(job.readDetails, match);
        if (!hashed && !detailed)
            continue;
        name.assign(batch.nameAt(i));
        if (hashed)
            match.hash = hasher_(job.folderDescriptor, name.c_str(), stopRequested);
        if (detailed) {
            record.LongName = name;
            batch.details[i] = details_(detailFile, record);
        }
    }
    lock.lock();
    if (--job.held->unhashed == 0)
        writerWakes_.notify_one();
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
    const auto ready = [&] { return slot.batches.empty() ? slot.done : slot.batches.front().unhashed == 0; };
    if (!waitForWorkers(lock, ready) || slot.batches.empty())
        return false;
    batch = std::move(slot.batches.front().batch);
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
    bool roomForARun = false;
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
        roomForARun = nextTaken_ < sequence_.size() && current_ + slots_.size() - nextTaken_ >= foldersPerWake();
    }
    // Workers held back by the bound wait to see whether theirs is now the writer's folder.
    // Workers idle for want of room are woken once a run of folders is free, not for each
    // one: a writer well behind them would otherwise wake a worker for every folder it
    // finishes, which costs the writer more than the folder itself. The run is a small part
    // of the window, so the folders searched ahead never run out meanwhile.
    if (wakeAll || roomForARun)
        workersWake_.notify_all();
}

} // namespace lw
