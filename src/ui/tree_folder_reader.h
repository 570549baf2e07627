#pragma once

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

// One entry of a folder as the print tree shows it, with everything that costs a file
// system call or a collation already worked out.
struct TreeEntry {
    std::string name; // the file system's bytes
    bool folder = false;
    std::uint64_t size = 0;
    std::time_t modified = 0;
    std::time_t accessed = 0;
    std::optional<std::time_t> created; // the birth time, where the file system keeps one
    std::string attributes;             // the listing's letters, without its padding
    std::string typeName;
    std::string nameKey; // case-insensitive collation keys
    std::string typeKey;
};

// Every entry of `folder` (a path ending in "/"), folders and files, hidden ones too;
// empty when the folder cannot be read. `keepGoing` is asked between entries: once it
// says no, the rest are left out.
std::vector<TreeEntry> readTreeFolder(const std::string& folder, const std::string& collationLocale,
                                      const std::function<bool()>& keepGoing = {});

// Reads folders on a thread of its own, one request after another, so that opening a
// folder of a hundred thousand files never holds up the window. Each folder read is
// handed to `deliver` on the reading thread.
class TreeFolderReader {
public:
    using Delivery = std::function<void(std::uint64_t request, std::vector<TreeEntry> entries)>;

    TreeFolderReader(std::string collationLocale, Delivery deliver);
    // Drops the requests still waiting and waits for the one being read, which is cut short.
    ~TreeFolderReader();
    TreeFolderReader(const TreeFolderReader&) = delete;
    TreeFolderReader& operator=(const TreeFolderReader&) = delete;

    void read(std::uint64_t request, std::string folder);

private:
    void run();

    struct Request {
        std::uint64_t id;
        std::string folder;
    };

    const std::string collationLocale_;
    const Delivery deliver_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace lw
