#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_search.h"

namespace lw {

// Matches of a search kept to be handed on later, each with the stop checks the search had
// made before it, their names in one block: one allocation a batch, not one a file.
struct MatchBatch {
    struct Match {
        FoundFile file; // its name is set by fileAt()
        std::uint32_t nameAt = 0;
        std::uint32_t nameLength = 0;
        std::uint64_t checksBefore = 0;
    };
    std::vector<Match> matches;
    std::string names;

    void add(const FoundFile& file, std::uint64_t checksBefore, std::size_t expected);
    std::size_t size() const { return matches.size(); }
    bool empty() const { return matches.empty(); }
    // The match's file, its name pointing into this batch.
    const FoundFile& fileAt(std::size_t i);
};

// The stop checks of a search made again when its matches are handed on, each where it came.
class CheckReplay {
public:
    explicit CheckReplay(const FileSearch::StopCheck& stopRequested) : stopRequested_(stopRequested) {}

    // Makes the checks up to `upTo` in all; false at the first that says stop.
    bool passUpTo(std::uint64_t upTo)
    {
        while (passed_ < upTo) {
            ++passed_;
            if (stopRequested_ && stopRequested_())
                return false;
        }
        return true;
    }
    std::uint64_t passed() const { return passed_; }

private:
    const FileSearch::StopCheck& stopRequested_;
    std::uint64_t passed_ = 0;
};

} // namespace lw
