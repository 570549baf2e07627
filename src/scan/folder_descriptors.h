#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <unordered_map>

#include "scan/folder_list.h"

namespace lw {

// The open folders of a run, at most `capacity` of them whatever the depth of the tree.
// The walk hands over each folder it opened, so that the search can list it through the
// same descriptor; a folder that had to be closed is opened again relative to its nearest
// open ancestor, one name at a time, and checked to be the folder the walk found, so no
// path is ever resolved from "/" and no path length limit applies. The least recently used
// folders are closed first; the start folder, once open, stays open. The read-ahead
// threads and the writer share one set, so every member is safe to call from any thread.
class FolderDescriptors {
public:
    FolderDescriptors(const FolderList& folders, std::size_t capacity);
    ~FolderDescriptors();
    FolderDescriptors(const FolderDescriptors&) = delete;
    FolderDescriptors& operator=(const FolderDescriptors&) = delete;

    struct Handle {
        int descriptor = -1; // -1 when the folder could not be opened
        int error = 0;       // errno of that failure
        bool readBefore = false;
    };

    // The folder of `index`, opened when needed; it stays open until release(index).
    Handle acquire(std::uint32_t index);
    void release(std::uint32_t index);
    // The folder's entries have been read through its descriptor.
    void markRead(std::uint32_t index);

    // Opens the folder `name` below the open folder `parent` without following a link.
    // Returns the descriptor or -errno; descriptors run short only after the unused ones
    // were closed.
    int openBelow(int parent, const char* name);
    // Takes over a descriptor from openBelow for the entry `index`.
    void adopt(std::uint32_t index, int descriptor);

    std::size_t openCount() const;
    std::size_t capacity() const { return capacity_; }

private:
    struct Entry {
        int descriptor = -1;
        int pins = 0;
        bool readBefore = false;
        std::list<std::uint32_t>::iterator use;
    };
    Handle acquireLocked(std::uint32_t index);
    void releaseLocked(std::uint32_t index);
    int openBelowLocked(int parent, const char* name);
    int reopenBelowLocked(int parent, const DirectoryRecord& folder);
    void insert(std::uint32_t index, int descriptor);
    void makeRoom(std::size_t wanted);
    void closeUnused(std::size_t keep);
    int openStart();

    const FolderList& folders_;
    std::size_t capacity_;
    std::unordered_map<std::uint32_t, Entry> open_;
    std::list<std::uint32_t> recentFirst_;
    mutable std::mutex mutex_;
};

} // namespace lw
