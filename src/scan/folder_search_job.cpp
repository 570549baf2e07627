/*
 * The search calls back for each file found: the callback fills a batch, passes it on when full,
 * and its answer tells the search whether to go on. A folder of 600 matches goes out as 256, 256
 * and 88.
 */
#include "scan/folder_search_job.h"

namespace lw {

SearchOutcome searchFolderJob(const FileSearch& search, const SearchFolder& where, const std::atomic<bool>& cancelled,
                              bool hashContent, const YieldMatches& yield)
{
    if (cancelled.load(std::memory_order_relaxed)) {
        SearchOutcome outcome;
        outcome.stopped = true;
        return outcome;
    }
    MatchBatch batch;
    bool goOn = true;
    std::string name; // the search's names are not terminated
    const auto stopRequested = [&cancelled] { return cancelled.load(std::memory_order_relaxed); };
    SearchOutcome outcome = search.search(
        where,
        [&](const FoundFile& file) {
            batch.add(file, kMatchesPerBatch);
            if (hashContent && file.contentReadable) {
                name.assign(file.name);
                batch.matches.back().hash = hashFileContent(where.descriptor, name.c_str(), stopRequested);
            }
            if (batch.size() < kMatchesPerBatch)
                return true;
            goOn = yield(std::move(batch));
            // A moved-from batch has no defined contents; a fresh one makes add() reserve again
            // and count name offsets from 0.
            batch = {};
            return goOn;
        },
        stopRequested);
    // A stop through `cancelled` leaves goOn true, so a partial batch is still handed on.
    if (goOn && !batch.empty())
        yield(std::move(batch));
    return outcome;
}

} // namespace lw
