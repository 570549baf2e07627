#pragma once

#include <cstdint>
#include <unordered_map>

namespace lw {

class LibraryDatabase;

// The numbers of the entries an import files, gathered per folder, for the span each folder
// keeps of its entries' numbers (`first_entry`, `last_entry`): its entries, and a volume's,
// are then read through the entries' own numbers rather than an index of their own.
class FolderSpans {
public:
    void add(std::int64_t folderId, std::int64_t entryId);
    // Writes every folder's span. Throws LibraryError.
    void write(LibraryDatabase& db) const;

    bool empty() const { return spans_.empty(); }
    // The lowest and highest number of any entry added.
    std::int64_t lowest() const { return lowest_; }
    std::int64_t highest() const { return highest_; }

private:
    struct Span {
        std::int64_t first;
        std::int64_t last;
    };
    std::unordered_map<std::int64_t, Span> spans_;
    // The folder added to last: entries come folder by folder.
    std::int64_t lastFolder_ = -1;
    Span* lastSpan_ = nullptr;
    std::int64_t lowest_ = INT64_MAX;
    std::int64_t highest_ = INT64_MIN;
};

} // namespace lw
