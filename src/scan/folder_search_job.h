#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

#include "platform/file_search.h"
#include "scan/match_batch.h"

namespace lw {

// One folder's search as a read-ahead worker runs it: a plain function over one open
// folder that yields the folder's matches in batches, in the order the folder gives them,
// and ends early once `cancelled` is set or `yield` returns false. Content hashes are not
// made here: a folder's files are hashed by every worker at once (folder_read_ahead.h).
using YieldMatches = std::function<bool(MatchBatch&& batch)>;

inline constexpr std::size_t kMatchesPerBatch = 256;

SearchOutcome searchFolderJob(const FileSearch& search, const SearchFolder& where, const std::atomic<bool>& cancelled,
                              const YieldMatches& yield);

} // namespace lw
