#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lw {

// Threads that read the folders of a tree ahead of the walk, only so that the walk finds
// them in the system's caches. A walk reads one folder at a time and waits for the disk at
// each; many folders asked for at once are served together, so on a cold cache the walk
// starts these once the disk has made it wait. What they read is thrown away: the walk
// reads every folder itself, and the listing never depends on what they did or did not
// reach. They follow the walk's rules loosely (hidden folders only with `includeHidden`, no
// link, not below `levels`), since reading a little more or less only costs time.
class FolderWarmers {
public:
    // `levels`: how many levels below the start folder are read, 0 for all.
    FolderWarmers(unsigned threads, int levels, bool includeHidden);
    ~FolderWarmers();
    FolderWarmers(const FolderWarmers&) = delete;
    FolderWarmers& operator=(const FolderWarmers&) = delete;

    // Starts the threads on the tree below `startFolder`; later calls do nothing.
    void start(const std::string& startFolder);
    // Waits until every folder they could reach is read, or they were stopped.
    void waitUntilDone();
    // The threads leave at their next entry; the destructor waits for them.
    void stop();
    bool started() const { return !threads_.empty(); }
    // Folders read so far, for the curious.
    std::size_t foldersRead() const { return foldersRead_; }

private:
    struct Pending {
        std::string path;
        int depth;
    };
    void work();
    void read(const Pending& folder, std::vector<Pending>& found);

    const unsigned threadCount_;
    const int levels_;
    const bool includeHidden_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Depth first, the next folder last, as the walk goes: the threads stay near its way.
    std::vector<Pending> pending_;
    unsigned busy_ = 0;
    unsigned working_ = 0; // threads not yet left
    std::atomic<bool> stopping_ = false;
    std::atomic<std::size_t> foldersRead_ = 0;
    std::vector<std::thread> threads_;
};

} // namespace lw
