#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace lw {

class Collation;

// One entry of a folder as the print tree shows it, with everything that costs a file
// system call or a collation worked out once.
struct TreeEntry {
    std::string name; // the file system's bytes
    bool folder = false;
    std::uint64_t size = 0;
    std::time_t modified = 0;
    std::time_t accessed = 0;
    std::optional<std::time_t> created; // the birth time, where the file system keeps one
    std::string attributes;             // the listing's letters, without its padding
    std::string typeName;               // filled in after the rest: it may read the file
    std::string nameKey;                // case-insensitive collation keys
    std::string typeKey;
    std::uint32_t nameRank = 0;         // place among the folder's entries by name
    unsigned mode = 0;                  // type and permission bits
    bool contentReadable = false;       // a regular file whose contents are data
};

// A folder open for reading its entries and then, relative to it, their type names.
class TreeFolder {
public:
    explicit TreeFolder(const std::string& path);
    ~TreeFolder();
    TreeFolder(const TreeFolder&) = delete;
    TreeFolder& operator=(const TreeFolder&) = delete;

    // Every entry, folders and files, hidden ones too, ranked by name and without their
    // type names; none when the folder cannot be read. `keepGoing` is asked between
    // entries: once it says no, the rest are left out.
    std::vector<TreeEntry> read(const Collation& collation, const std::function<bool()>& keepGoing = {});

    // The desktop's type name of one of the entries read, judged by its name and, for a
    // file whose name does not tell, its content.
    std::string typeName(const TreeEntry& entry) const;

private:
    int descriptor_ = -1;
    long fileSystemType_ = 0;
    std::string path_; // ending in "/"
};

// Runs jobs one after another on a thread of its own, so that reading a folder of a
// hundred thousand files never holds up the window.
class TreeWorkQueue {
public:
    // A job sees `stopping` turn true when the queue is being destroyed and should end soon.
    using Job = std::function<void(const std::atomic<bool>& stopping)>;

    TreeWorkQueue();
    // Drops the jobs still waiting and waits for the one under way.
    ~TreeWorkQueue();
    TreeWorkQueue(const TreeWorkQueue&) = delete;
    TreeWorkQueue& operator=(const TreeWorkQueue&) = delete;

    void post(Job job);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

} // namespace lw
