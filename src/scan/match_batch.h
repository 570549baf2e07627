#pragma once

#include <optional>
#include <string>
#include <vector>

#include "listing/detail_line.h"
#include "platform/content_hash.h"
#include "platform/file_search.h"

namespace lw {

// Matches of a search kept to be handed on to another thread, their names (and link
// targets) in one block:
// one allocation a batch, not one a file.
struct MatchBatch {
    struct Match {
        FoundFile file; // its name and link target are set by fileAt()
        std::uint32_t nameAt = 0;      // the link target follows the name
        std::uint32_t nameLength = 0;
        std::uint32_t linkTargetLength = 0;
        std::optional<ContentHash> hash; // where the run hashes content and this is a regular file
    };
    std::vector<Match> matches;
    std::string names;
    // Each match's detail lines, where the run reads details: none kept otherwise, since
    // most runs read none and the folders ahead hold many matches.
    std::vector<std::vector<DetailLine>> details;

    void add(const FoundFile& file, std::size_t expected);
    std::size_t size() const { return matches.size(); }
    bool empty() const { return matches.empty(); }
    // The match's file, its name and link target pointing into this batch.
    const FoundFile& fileAt(std::size_t i);
    // The match's name, read without touching the match: other threads may be reading others.
    std::string_view nameAt(std::size_t i) const { return std::string_view(names).substr(matches[i].nameAt, matches[i].nameLength); }
};

} // namespace lw
