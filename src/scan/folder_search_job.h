#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

#include "platform/file_search.h"
#include "scan/match_batch.h"

namespace lw {

// One folder's search as a read-ahead worker runs it: a plain function over one open
// folder that yields the folder's matches in batches, in the order the folder gives them,
// and ends early once `cancelled` is set or `yield` returns false. Work that belongs to
// each match and costs time of its own belongs here, so that it runs on a worker ahead of
// the writer: with `hashContent`, each regular file's content is hashed as it is found.
using YieldMatches = std::function<bool(MatchBatch&& batch)>;

inline constexpr std::size_t kMatchesPerBatch = 256;

SearchOutcome searchFolderJob(const FileSearch& search, const SearchFolder& where, const std::atomic<bool>& cancelled,
                              bool hashContent, const YieldMatches& yield);

} // namespace lw
