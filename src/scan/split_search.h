#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/file_search.h"

namespace lw {

// Searches a folder of very many entries, read before, on two threads: the entries are cut
// into parts of equal size, and while the caller searches one part, a thread of its own
// searches the next, one part ahead at most, so memory stays bounded. What the caller is
// told is exactly what one search tells: every match and every stop check in their order,
// the first failure and the stop. Each part is a whole number of stop-check strides, so the
// checks fall where they fall in one search. A stop seen by the caller ends the other
// thread's part at its next check.
class SplitSearch {
public:
    static constexpr std::size_t kEntriesPerPart = 32 * FileSearch::kEntriesPerStopCheck;

    explicit SplitSearch(const FileSearch& search, std::size_t entriesPerPart = kEntriesPerPart);

    // Whether the kept entries make more than one part.
    bool worthSplitting(std::string_view keptEntries) const;
    // The kept entries cut into parts; a single part when they are too few to split.
    std::vector<std::string_view> partsOf(std::string_view keptEntries) const;
    // `where` holds its kept entries.
    SearchOutcome search(const SearchFolder& where, const FileSearch::MatchHandler& onMatch,
                         const FileSearch::StopCheck& stopRequested) const;

private:
    const FileSearch& search_;
    std::size_t entriesPerPart_;
};

} // namespace lw
