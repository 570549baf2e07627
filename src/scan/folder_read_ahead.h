#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <vector>

#include "listing/detail_line.h"
#include "platform/file_search.h"
#include "platform/file_system_types.h"
#include "scan/folder_descriptors.h"
#include "scan/folder_list.h"
#include "scan/match_batch.h"

namespace lw {

// Searches the folders of a run ahead of the writer: an ordered, bounded queue of folder
// searches, filled by a small pool of worker threads and drained in order by the writer.
//
// - The queue is the run's folder sequence. A worker takes the next folder not yet taken,
//   opens it and runs its search (searchFolderJob), handing the matches on in batches.
//   At most `window` folders are taken ahead of the writer's, and the folders ahead hold
//   at most a fixed number of matches between them; the writer's own folder is never held
//   back, so a huge folder streams through.
// - Where the run hashes content or reads details, each batch is cut into file jobs that
//   every worker takes, those of the writer's folder first; a batch reaches the writer
//   once its jobs are done, each match with its hash and detail lines.
// - The writer takes the folders in sequence order: open(), then nextBatch() until it
//   says the folder is done, then outcome() and finish().
// - One cancel flag, set by the writer, is watched by both sides: the workers leave their
//   folder at its next stop check and take no other; the writer's waits end. While the
//   writer waits it calls `whileWaiting` every few milliseconds, so that it notices
//   Cancel (and sets the flag) however long a folder takes.
class FolderReadAhead {
public:
    // How a file's content is hashed: hashFileContent, unless a test watches the hashing.
    using ContentHasher = std::function<ContentHash(int folderDescriptor, const char* name, std::function<bool()> stopRequested)>;

    // `details`, when set, reads each match's detail lines, in the same jobs as the hashes:
    // a folder of pictures or songs is read by every worker at once. Links reported as
    // themselves and the files of pseudo file systems get none.
    FolderReadAhead(const FolderList& folders, FolderDescriptors& descriptors, FileSystemTypes& fileSystems,
                    const FileSearch& search, std::vector<std::uint32_t> sequence, std::atomic<bool>& cancelled,
                    std::function<void()> whileWaiting, unsigned workers, std::size_t window, bool hashContent = false,
                    ContentHasher hasher = hashFileContent, DetailSource details = {});
    // Stops the workers (through the cancel flag: nothing is left for them) and gives back
    // every folder still held, whether the writer came to the end or left early (Cancel,
    // or a writer's failure).
    ~FolderReadAhead();
    FolderReadAhead(const FolderReadAhead&) = delete;
    FolderReadAhead& operator=(const FolderReadAhead&) = delete;

    std::size_t size() const { return sequence_.size(); }
    std::uint32_t folderAt(std::size_t position) const { return sequence_[position]; }

    struct OpenFolder {
        FolderDescriptors::Handle handle;
        long fileSystemType = 0;
    };
    // The writer's next folder once a worker has opened it; nothing when cancelled first.
    // The descriptor stays open until finish().
    const OpenFolder* open(std::size_t position);
    // The folder's next matches; false once all have been taken, or on Cancel.
    bool nextBatch(std::size_t position, MatchBatch& batch);
    // How the folder's search ended; once nextBatch() said it is done.
    const SearchOutcome& outcome(std::size_t position);
    // The writer is done with the folder: its descriptor goes back and the window moves on.
    void finish(std::size_t position);

private:
    struct HeldBatch {
        MatchBatch batch;
        std::size_t unhashed = 0; // its file jobs not done yet: the writer waits for them
    };
    struct Slot {
        bool opened = false;
        bool done = false;
        OpenFolder folder;
        std::deque<HeldBatch> batches; // found, not yet taken by the writer; they never move
        std::size_t held = 0;           // matches in those batches
        SearchOutcome outcome;
    };

    // Matches [begin, end) of a held batch, hashed and their details read by one worker in one go.
    struct HashJob {
        std::size_t position = 0;
        std::uint64_t serial = 0; // jobs of one folder are taken in the order they were made
        HeldBatch* held = nullptr;
        int folderDescriptor = -1;
        bool readDetails = false;
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
    };
    struct LaterJobLast {
        bool operator()(const HashJob& a, const HashJob& b) const
        {
            return a.position != b.position ? a.position > b.position : a.serial > b.serial;
        }
    };

    void work();
    void searchAt(std::size_t position);
    bool handOn(std::size_t position, MatchBatch&& batch);
    // Whether match `i` of the batch is hashed, or has its details read, by a job.
    bool hashes(const MatchBatch::Match& match) const { return hashContent_ && match.file.contentReadable; }
    static bool readsDetails(bool folderDetails, const MatchBatch::Match& match);
    // Under the lock: cuts the batch into hash jobs; returns how many.
    std::size_t queueHashJobs(std::size_t position, HeldBatch& held);
    // Takes the first hash job and runs it, without the lock while it hashes.
    void runHashJob(std::unique_lock<std::mutex>& lock);
    // The writer's wait: true once `ready`, false on Cancel.
    template <typename Ready>
    bool waitForWorkers(std::unique_lock<std::mutex>& lock, Ready ready);
    Slot& slotAt(std::size_t position) { return slots_[position % slots_.size()]; }
    // The room in the window for which idle workers are woken: an eighth of it, at most 64.
    std::size_t foldersPerWake() const { return std::clamp<std::size_t>(slots_.size() / 8, 1, 64); }

    const FolderList& folders_;
    FolderDescriptors& descriptors_;
    FileSystemTypes& fileSystems_;
    const FileSearch& search_;
    const std::vector<std::uint32_t> sequence_;
    std::atomic<bool>& cancelled_;
    const std::function<void()> whileWaiting_;
    const bool hashContent_;
    const ContentHasher hasher_;
    const DetailSource details_;

    std::mutex mutex_;
    std::condition_variable writerWakes_;
    std::condition_variable workersWake_;
    std::vector<Slot> slots_;   // the window: position p lives in slot p % size
    std::size_t current_ = 0;   // the writer's position
    std::size_t nextTaken_ = 0; // the next position a worker takes
    std::size_t heldMatches_ = 0;
    std::size_t pausedWorkers_ = 0; // held back by the bound on matches
    std::priority_queue<HashJob, std::vector<HashJob>, LaterJobLast> hashJobs_; // not yet taken
    std::uint64_t hashJobsMade_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

// The folder path searches are given: the listing's path of the folder with a trailing "/".
std::string searchPath(const FolderList& folders, std::uint32_t index);

} // namespace lw
