#include "scan/folder_read_ahead.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/disk_waits.h"
#include "scan/split_search.h"

namespace lw {
namespace {

// Matches go to the writer in batches: one lock per batch, not per file, and the writer
// of a huge folder starts on its first files while the rest are still examined.
constexpr std::size_t kMatchesPerBatch = 256;
// A worker waits once this many matches are held: a huge folder, or a run of them, must
// not pile up in memory faster than the writer takes it.
constexpr std::size_t kMostHeldMatches = std::size_t {1} << 16;
// Searched while the walk goes on, before the writer wants them: folders of at most this
// many entries, and this many matches between them, about eight megabytes.
constexpr std::uint64_t kMostEntriesSearchedEarly = 4096;
constexpr std::size_t kMostEarlyMatches = std::size_t {1} << 16;

} // namespace

std::string searchPath(const FolderList& folders, std::uint32_t index)
{
    std::string path = folders.path(index);
    if (path.back() != '/')
        path += '/';
    return path;
}

FolderReadAhead::FolderReadAhead(const FolderList& folders, FolderDescriptors& descriptors, FileSystemTypes& fileSystems,
                                 KeptEntries& keptEntries, const FileSearch& search, unsigned workers, std::size_t window)
    : folders_(folders)
    , descriptors_(descriptors)
    , fileSystems_(fileSystems)
    , keptEntries_(keptEntries)
    , search_(search)
    , slots_(window < 1 ? 1 : window)
    , threaded_(workers > 0)
{
    const std::lock_guard lock(mutex_);
    for (unsigned i = 0; i < workers; ++i)
        workers_.emplace_back([this] { work(); });
}

FolderReadAhead::~FolderReadAhead()
{
    stop();
    for (auto& worker : workers_)
        worker.join();
    // Folders searched ahead that the writer never came to.
    for (std::size_t position = current_; position < nextStart_; ++position) {
        const Slot& slot = slotAt(position);
        if (slot.opened && slot.folder.handle.descriptor >= 0)
            descriptors_.release(sequence_[position]);
    }
    for (const std::uint32_t index : earlyQueue_)
        descriptors_.release(index);
}

void FolderReadAhead::stop()
{
    const std::lock_guard lock(mutex_);
    if (stopping_)
        return;
    stopping_ = true;
    workersWake_.notify_all();
    writerWakes_.notify_all();
}

void FolderReadAhead::tellWriter(std::size_t position)
{
    if (position == current_)
        writerWakes_.notify_one();
}

void FolderReadAhead::expectDiskWaits()
{
    const std::lock_guard lock(mutex_);
    addWorkersForDiskWaits();
}

// Called under the lock. While the walk goes on, its own reads come first.
void FolderReadAhead::addWorkersForDiskWaits()
{
    diskWaits_ = true;
    if (!threaded_ || stopping_ || !following_)
        return;
    while (workers_.size() < kThreadsWhileWaitingForTheDisk)
        workers_.emplace_back([this] { work(); });
}

std::size_t FolderReadAhead::foldersStarted() const
{
    const std::lock_guard lock(mutex_);
    return nextStart_;
}

SearchFolder FolderReadAhead::OpenFolder::searchedAs(std::string_view path) const
{
    SearchFolder where;
    where.descriptor = handle.descriptor;
    where.readBefore = handle.readBefore;
    where.path = path;
    where.fileSystemType = fileSystemType;
    if (keptEntries)
        where.keptEntries = *keptEntries;
    return where;
}

FolderReadAhead::OpenFolder FolderReadAhead::openHere(std::uint32_t index)
{
    OpenFolder folder;
    folder.handle = descriptors_.acquire(index);
    if (folder.handle.descriptor >= 0) {
        folder.fileSystemType = fileSystems_.typeOf(folders_[index].Device, folder.handle.descriptor);
        folder.keptEntries = keptEntries_.take(index);
    }
    return folder;
}

bool FolderReadAhead::mayStart() const
{
    return following_ && nextStart_ < sequence_.size() && nextStart_ < current_ + slots_.size();
}

void FolderReadAhead::searchEarly(std::uint32_t index, std::uint64_t entries)
{
    if (!threaded_ || entries > kMostEntriesSearchedEarly)
        return;
    {
        // Only this thread stops the run or ends the walk: what is seen here holds until
        // the request is made, and the workers only make more room.
        const std::lock_guard lock(mutex_);
        if (stopping_ || following_ || diskWaits_ || earlyQueue_.size() >= slots_.size()
            || earlyMatches_ + entries > kMostEarlyMatches)
            return;
    }
    // The walk holds the folder open: acquiring it opens nothing and reads nothing of the list.
    const FolderDescriptors::Handle handle = descriptors_.acquire(index);
    if (handle.descriptor < 0)
        return;
    auto kept = keptEntries_.take(index);
    if (!kept) {
        descriptors_.release(index);
        return;
    }
    const long fileSystemType = fileSystems_.typeOf(folders_[index].Device, handle.descriptor);
    const std::lock_guard lock(mutex_);
    EarlySearch& early = earlySearches_[index];
    early.folder = {handle, fileSystemType, std::move(kept)};
    early.path = searchPath(folders_, index);
    early.reserved = entries;
    earlyMatches_ += entries;
    earlyQueue_.push_back(index);
    workersWake_.notify_one();
}

void FolderReadAhead::follow(std::vector<std::uint32_t> sequence)
{
    const std::lock_guard lock(mutex_);
    sequence_ = std::move(sequence);
    following_ = true;
    if (diskWaits_)
        addWorkersForDiskWaits();
    workersWake_.notify_all();
}

// Called and left with the lock held; the search itself runs without it. The folder's
// entry stays where it is while the search runs: only the writer's turn removes it.
void FolderReadAhead::runEarlySearch(std::uint32_t index, std::unique_lock<std::mutex>& lock)
{
    EarlySearch& early = earlySearches_.at(index);
    early.state = EarlySearch::State::Running;
    lock.unlock();
    Slot& slot = early.slot;
    const SearchFolder where = early.folder.searchedAs(early.path);
    MatchBatch batch;
    std::uint64_t checks = 0;
    const auto keepBatch = [&] {
        slot.held += batch.size();
        slot.batches.push_back(std::move(batch));
        batch = {};
    };
    slot.outcome = search_.search(
        where,
        [&](const FoundFile& file) {
            batch.add(file, checks, kMatchesPerBatch);
            if (batch.size() == kMatchesPerBatch)
                keepBatch();
            return true;
        },
        [&] {
            ++checks;
            return stopping_.load();
        });
    if (!batch.empty())
        keepBatch();
    slot.checks = checks;
    descriptors_.release(index);
    lock.lock();
    early.folder.keptEntries.reset();
    // Deep folders have paths of hundreds of kilobytes: held by every search done early,
    // they would all be freed at once when a run is cancelled, and keep the run waiting.
    std::string().swap(early.path);
    earlyMatches_ = earlyMatches_ - early.reserved + slot.held;
    early.reserved = slot.held;
    early.state = EarlySearch::State::Done;
    workersWake_.notify_all();
}

// The folder at `position` was searched early, or is being searched: its search is moved
// to the position, with the folder opened anew for the writer. False when it was not.
bool FolderReadAhead::takeEarlySearch(std::size_t position, std::unique_lock<std::mutex>& lock)
{
    const std::uint32_t index = sequence_[position];
    const auto found = earlySearches_.find(index);
    if (found == earlySearches_.end())
        return false;
    EarlySearch& early = found->second;
    if (early.state == EarlySearch::State::Queued) {
        earlyQueue_.erase(std::find(earlyQueue_.begin(), earlyQueue_.end(), index));
        runEarlySearch(index, lock);
    }
    // Even after a stop: the search running elsewhere ends at its next entry.
    workersWake_.wait(lock, [&] { return early.state == EarlySearch::State::Done; });
    Slot& slot = slotAt(position);
    OpenFolder folder {{-1, ECANCELED, false}, 0, nullptr};
    if (!stopping_) {
        lock.unlock();
        folder = openHere(index);
        lock.lock();
    }
    if (folder.handle.descriptor >= 0) {
        slot = std::move(early.slot);
        for (auto& batch : slot.batches)
            for (auto& match : batch.matches)
                match.file.folderDescriptor = folder.handle.descriptor;
        heldMatches_ += slot.held;
    }
    earlyMatches_ -= early.reserved;
    earlySearches_.erase(found);
    slot.folder = folder;
    slot.opened = true;
    slot.done = true;
    tellWriter(position);
    return true;
}

void FolderReadAhead::work()
{
    DiskWaitWatch diskWaits;
    bool waited = false;
    std::unique_lock lock(mutex_);
    while (true) {
        workersWake_.wait(lock, [this] { return stopping_ || !earlyQueue_.empty() || mayStart(); });
        if (stopping_)
            return;
        const auto began = std::chrono::steady_clock::now();
        if (!earlyQueue_.empty()) {
            const std::uint32_t index = earlyQueue_.front();
            earlyQueue_.pop_front();
            runEarlySearch(index, lock);
        } else {
            const std::size_t position = nextStart_++;
            if (!takeEarlySearch(position, lock))
                searchAhead(position, lock);
        }
        if (!waited && diskWaits.waitedAfter(std::chrono::steady_clock::now() - began)) {
            waited = true;
            addWorkersForDiskWaits();
        }
    }
}

void FolderReadAhead::searchAhead(std::size_t position, std::unique_lock<std::mutex>& lock)
{
    Slot& slot = slotAt(position);
    const std::uint32_t index = sequence_[position];
    lock.unlock();
    const OpenFolder folder = openHere(index);
    const std::string path = searchPath(folders_, index);
    lock.lock();
    slot.folder = folder;
    slot.opened = true;
    if (folder.handle.descriptor < 0)
        slot.done = true;
    tellWriter(position);
    if (slot.done)
        return;

    MatchBatch batch;
    std::uint64_t checks = 0;
    // Hands the batch on; false when the run stops.
    const auto handOn = [&] {
        heldMatches_ += batch.size();
        slot.held += batch.size();
        slot.batches.push_back(std::move(batch));
        batch = {};
        tellWriter(position);
        ++pausedWorkers_;
        // The writer's own folder waits only for its own matches: the writer takes them.
        workersWake_.wait(lock, [&] {
            return stopping_ || (position == current_ ? slot.held : heldMatches_) < kMostHeldMatches;
        });
        --pausedWorkers_;
        return !stopping_;
    };
    lock.unlock();
    const SearchFolder where = folder.searchedAs(path);
    const FileSearch::MatchHandler onMatch = [&](const FoundFile& file) {
        batch.add(file, checks, kMatchesPerBatch);
        if (batch.size() < kMatchesPerBatch)
            return true;
        const std::lock_guard relock(lock);
        return handOn();
    };
    const FileSearch::StopCheck stopRequested = [&] {
        ++checks;
        return stopping_.load();
    };
    SearchOutcome outcome = searchFolder(where, onMatch, stopRequested);
    lock.lock();
    if (!batch.empty()) {
        heldMatches_ += batch.size();
        slot.held += batch.size();
        slot.batches.push_back(std::move(batch));
    }
    slot.checks = checks;
    slot.outcome = std::move(outcome);
    slot.done = true;
    tellWriter(position);
}

// A huge folder would keep one thread busy while the writer waits for it: it is searched on
// two, when the walk kept its entries.
SearchOutcome FolderReadAhead::searchFolder(const SearchFolder& where, const FileSearch::MatchHandler& onMatch,
                                            const FileSearch::StopCheck& stopRequested) const
{
    const SplitSearch split(search_);
    if (where.keptEntries && split.worthSplitting(*where.keptEntries))
        return split.search(where, onMatch, stopRequested);
    return search_.search(where, onMatch, stopRequested);
}

FolderReadAhead::OpenFolder FolderReadAhead::open(std::size_t position)
{
    Slot& slot = slotAt(position);
    if (!threaded_) {
        slot.folder = openHere(sequence_[position]);
        slot.opened = true;
        return slot.folder;
    }
    std::unique_lock lock(mutex_);
    if (position == nextStart_ && following_ && !stopping_) {
        ++nextStart_;
        if (takeEarlySearch(position, lock))
            return slot.folder;
        slot.writersOwn = true;
        lock.unlock();
        const OpenFolder folder = openHere(sequence_[position]);
        lock.lock();
        slot.folder = folder;
        slot.opened = true;
        return slot.folder;
    }
    writerWakes_.wait(lock, [&] { return slot.opened || (stopping_ && position >= nextStart_); });
    if (!slot.opened)
        return {{-1, ECANCELED, false}, 0, nullptr};
    return slot.folder;
}

SearchOutcome FolderReadAhead::search(std::size_t position, const SearchFolder& where, const FileSearch::MatchHandler& onMatch,
                                      const FileSearch::StopCheck& stopRequested)
{
    Slot& slot = slotAt(position);
    if (!threaded_)
        return search_.search(where, onMatch, stopRequested);
    if (slot.writersOwn)
        return searchFolder(where, onMatch, stopRequested);
    return replay(slot, onMatch, stopRequested);
}

SearchOutcome FolderReadAhead::replay(Slot& slot, const FileSearch::MatchHandler& onMatch, const FileSearch::StopCheck& stopRequested)
{
    // Stop checks come where they came in the search: before the matches that followed them.
    CheckReplay checks(stopRequested);
    std::uint64_t matches = 0;
    // Stopped by the writer: the search's failure counts only if it came before that point.
    const auto stoppedHere = [&](bool atCheck) {
        std::unique_lock lock(mutex_);
        writerWakes_.wait(lock, [&] { return slot.done; });
        SearchOutcome outcome;
        outcome.stopped = true;
        const SearchOutcome& found = slot.outcome;
        const bool before = atCheck ? found.checksBeforeError < checks.passed() : found.matchesBeforeError <= matches;
        if (found.error != 0 && !found.entryName.empty() && before) {
            outcome.error = found.error;
            outcome.entryName = found.entryName;
        }
        return outcome;
    };

    std::unique_lock lock(mutex_);
    while (true) {
        writerWakes_.wait(lock, [&] { return !slot.batches.empty() || slot.done; });
        if (slot.batches.empty()) {
            const std::uint64_t total = slot.checks;
            SearchOutcome outcome = slot.outcome;
            lock.unlock();
            if (!checks.passUpTo(total))
                return stoppedHere(true);
            return outcome;
        }
        MatchBatch batch = std::move(slot.batches.front());
        slot.batches.pop_front();
        heldMatches_ -= batch.size();
        slot.held -= batch.size();
        if (pausedWorkers_ > 0)
            workersWake_.notify_all();
        lock.unlock();
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (!checks.passUpTo(batch.matches[i].checksBefore))
                return stoppedHere(true);
            if (!onMatch(batch.fileAt(i)))
                return stoppedHere(false);
            ++matches;
        }
        lock.lock();
    }
}

void FolderReadAhead::finish(std::size_t position)
{
    Slot& slot = slotAt(position);
    std::unique_lock lock(mutex_);
    // After a stop the worker may still be on the folder: it leaves it at its next entry.
    if (threaded_)
        writerWakes_.wait(lock, [&] { return slot.done || slot.writersOwn || position >= nextStart_; });
    if (slot.opened && slot.folder.handle.descriptor >= 0) {
        descriptors_.markRead(sequence_[position]);
        descriptors_.release(sequence_[position]);
    }
    heldMatches_ -= slot.held;
    slot = Slot {};
    ++current_;
    if (pausedWorkers_ > 0)
        workersWake_.notify_all();
    else
        workersWake_.notify_one();
}

} // namespace lw
