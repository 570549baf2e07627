/*
 * Runs one folder's search and cuts its stream of found files into batches, passing each full one
 * to `yield` during the search and the remainder after it.
 */
#include "scan/folder_search_job.h"

namespace lw {

SearchOutcome searchFolderJob(const FileSearch& search, const SearchFolder& where, const std::atomic<bool>& cancelled,
                              const YieldMatches& yield)
{
    if (cancelled.load(std::memory_order_relaxed)) {
        SearchOutcome outcome;
        outcome.stopped = true;
        return outcome;
    }
    MatchBatch batch;
    bool goOn = true;
    const auto stopRequested = [&cancelled] { return cancelled.load(std::memory_order_relaxed); };
    SearchOutcome outcome = search.search(
        where,
        [&](const FoundFile& file) {
            batch.add(file, kMatchesPerBatch);
            if (batch.size() < kMatchesPerBatch)
                return true;
            goOn = yield(std::move(batch));
            // A moved-from batch has unspecified contents; add() needs it empty to reserve room
            // and start name offsets at 0.
            batch = {};
            return goOn;
        },
        stopRequested);
    // With 600 matches, this hands on the last 88 after two batches of 256.
    if (goOn && !batch.empty())
        yield(std::move(batch));
    return outcome;
}

} // namespace lw
