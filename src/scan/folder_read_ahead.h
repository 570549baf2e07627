#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/file_search.h"
#include "platform/file_system_types.h"
#include "scan/folder_descriptors.h"
#include "scan/folder_list.h"
#include "scan/kept_entries.h"
#include "scan/match_batch.h"

namespace lw {

// Searches the folders of a run's sequence ahead of the writer: worker threads open,
// read and examine the next folders while the writer formats the current one, so that
// waits on the file system overlap with the formatting. The writer takes the folders in
// sequence order and replays each search as it came: every match, every stop check of
// the search and its failure, in the order a search on the writer's own thread makes
// them, so output and Cancel stay exactly as they were. Without workers the writer
// searches each folder itself when its turn comes.
//
// A folder that no worker has taken up when the writer comes to it, the writer searches
// itself rather than wait: on a machine busy with other work, a worker may be long in
// getting a processor, and the listing then goes on at the pace of one thread.
//
// Bounds: at most `window` folders are open or held ahead of the writer, and the folders
// ahead hold at most a fixed number of matches between them; the folder the writer is on
// is never held back.
//
// The workers are as many as the processors allow while the file facts come from the
// system's caches. Once the disk makes a worker wait, more workers join, so that several
// folders are asked for at once: they wait rather than compute, and the disk serves them
// together.
class FolderReadAhead {
public:
    FolderReadAhead(const FolderList& folders, FolderDescriptors& descriptors, FileSystemTypes& fileSystems,
                    KeptEntries& keptEntries, const FileSearch& search, unsigned workers, std::size_t window);
    ~FolderReadAhead();
    FolderReadAhead(const FolderReadAhead&) = delete;
    FolderReadAhead& operator=(const FolderReadAhead&) = delete;

    // While the walk still finds folders, the workers would have nothing to do: they search
    // the folders it has read as it reads them, where their matches fit within a bound, so
    // that the writer finds them done. Called on the walk's thread, which alone adds to the
    // folder list meanwhile; nothing of the list is read here but the folder's device.
    // `entries`: how many the walk read, "." and ".." included.
    void searchEarly(std::uint32_t index, std::uint64_t entries);
    // The order in which the writer takes the folders, once the walk is over; given once.
    // Folders searched early keep their searches; the rest are searched ahead as before.
    void follow(std::vector<std::uint32_t> sequence);

    std::size_t size() const { return sequence_.size(); }
    std::uint32_t folderAt(std::size_t position) const { return sequence_[position]; }

    struct OpenFolder {
        FolderDescriptors::Handle handle;
        long fileSystemType = 0;
        std::shared_ptr<const std::string> keptEntries; // as the walk read them, when kept

        // The folder as a search takes it; `path` ends in "/" and must outlive the search.
        SearchFolder searchedAs(std::string_view path) const;
    };
    // The folder at `position`, the writer's next one, once it is open.
    OpenFolder open(std::size_t position);
    // The folder's search, its matches to `onMatch` and its stop checks to `stopRequested`.
    // `where` is the folder as open() gave it.
    SearchOutcome search(std::size_t position, const SearchFolder& where, const FileSearch::MatchHandler& onMatch,
                         const FileSearch::StopCheck& stopRequested);
    // The writer is done with the folder: its descriptor goes back and the window moves on.
    void finish(std::size_t position);

    // The disk makes the run wait: no more folders are searched early, where their reads
    // would hold up the walk's, and once the sequence is known, more workers join.
    void expectDiskWaits();
    // Cancel: the workers stop at their next entry and take no further folder.
    void stop();
    // Folders a worker has taken up so far.
    std::size_t foldersStarted() const;

private:
    struct Slot {
        bool opened = false;
        OpenFolder folder;
        std::deque<MatchBatch> batches; // found, not yet taken by the writer
        std::size_t held = 0;                   // matches in those batches
        bool done = false;
        bool writersOwn = false;  // no worker had taken it up when the writer came to it
        std::uint64_t checks = 0; // the search's stop checks, all of them once done
        SearchOutcome outcome;
    };

    // A folder searched while the walk goes on: requested, being searched, or done.
    struct EarlySearch {
        enum class State { Queued, Running, Done } state = State::Queued;
        OpenFolder folder; // held until the search is done
        std::string path;
        std::size_t reserved = 0; // matches counted against the bound until it is done
        Slot slot;
    };

    void work();
    void addWorkersForDiskWaits();
    void runEarlySearch(std::uint32_t index, std::unique_lock<std::mutex>& lock);
    bool takeEarlySearch(std::size_t position, std::unique_lock<std::mutex>& lock);
    SearchOutcome searchFolder(const SearchFolder& where, const FileSearch::MatchHandler& onMatch,
                               const FileSearch::StopCheck& stopRequested) const;
    void searchAhead(std::size_t position, std::unique_lock<std::mutex>& lock);
    bool mayStart() const;
    void tellWriter(std::size_t position);
    Slot& slotAt(std::size_t position) { return slots_[position % slots_.size()]; }
    SearchOutcome replay(Slot& slot, const FileSearch::MatchHandler& onMatch, const FileSearch::StopCheck& stopRequested);
    OpenFolder openHere(std::uint32_t index);

    const FolderList& folders_;
    std::vector<std::uint32_t> sequence_; // empty until follow()
    FolderDescriptors& descriptors_;
    FileSystemTypes& fileSystems_;
    KeptEntries& keptEntries_;
    const FileSearch& search_;

    mutable std::mutex mutex_;
    // Separate waits, so that a worker's news wakes the writer only when it waits for that
    // folder, and the writer's progress wakes only the workers.
    std::condition_variable writerWakes_;
    std::condition_variable workersWake_;
    std::size_t pausedWorkers_ = 0;
    std::vector<Slot> slots_;
    std::size_t current_ = 0;   // the writer's position
    std::size_t nextStart_ = 0; // the next position a worker takes up
    std::size_t heldMatches_ = 0;
    bool following_ = false;
    bool diskWaits_ = false;
    std::unordered_map<std::uint32_t, EarlySearch> earlySearches_; // by folder, until the writer's turn
    std::deque<std::uint32_t> earlyQueue_; // those not yet taken up, first come first
    std::size_t earlyMatches_ = 0;         // held in those, or reserved for them
    std::atomic<bool> stopping_ = false; // set under the lock, read without it by the searches
    const bool threaded_;             // false: the writer searches each folder itself
    std::vector<std::thread> workers_; // grows only under the lock, and never after a stop
};

// The folder path searches are given: the listing's path of the folder with a trailing "/".
std::string searchPath(const FolderList& folders, std::uint32_t index);

} // namespace lw
