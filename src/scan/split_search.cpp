#include "scan/split_search.h"

#include <atomic>
#include <condition_variable>
#include <dirent.h>
#include <mutex>
#include <thread>

#include "scan/match_batch.h"

namespace lw {
namespace {

// What the other thread found in one part, with the part's stop checks and outcome counted
// from the part's start.
struct PartFound {
    MatchBatch matches;
    std::uint64_t checks = 0;
    SearchOutcome outcome;
};

// The caller's side of the result: the parts' counts joined into the whole folder's.
class JoinedOutcome {
public:
    // A part's failure, when it is the folder's first: counted from the folder's start.
    void noteFailure(const SearchOutcome& part)
    {
        if (outcome_.error != 0 || part.error == 0)
            return;
        outcome_.error = part.error;
        outcome_.entryName = part.entryName;
        outcome_.checksBeforeError = checks_ + part.checksBeforeError;
        outcome_.matchesBeforeError = matches_ + part.matchesBeforeError;
    }
    void partDone(std::uint64_t checks, std::uint64_t matches)
    {
        checks_ += checks;
        matches_ += matches;
    }
    SearchOutcome stopped()
    {
        outcome_.stopped = true;
        return outcome_;
    }
    SearchOutcome finished() { return outcome_; }

private:
    SearchOutcome outcome_;
    std::uint64_t checks_ = 0;
    std::uint64_t matches_ = 0;
};

} // namespace

SplitSearch::SplitSearch(const FileSearch& search, std::size_t entriesPerPart)
    : search_(search), entriesPerPart_(entriesPerPart < 1 ? 1 : entriesPerPart)
{
}

bool SplitSearch::worthSplitting(std::string_view keptEntries) const
{
    std::size_t entries = 0;
    for (std::size_t at = 0; at < keptEntries.size(); ++entries) {
        if (entries == entriesPerPart_)
            return true;
        at += reinterpret_cast<const struct dirent64*>(keptEntries.data() + at)->d_reclen;
    }
    return false;
}

std::vector<std::string_view> SplitSearch::partsOf(std::string_view keptEntries) const
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    std::size_t at = 0;
    std::size_t entries = 0;
    while (at < keptEntries.size()) {
        const auto* entry = reinterpret_cast<const struct dirent64*>(keptEntries.data() + at);
        at += entry->d_reclen;
        if (++entries % entriesPerPart_ == 0 && at < keptEntries.size()) {
            parts.push_back(keptEntries.substr(start, at - start));
            start = at;
        }
    }
    parts.push_back(keptEntries.substr(start));
    return parts;
}

SearchOutcome SplitSearch::search(const SearchFolder& where, const FileSearch::MatchHandler& onMatch,
                                  const FileSearch::StopCheck& stopRequested) const
{
    const std::vector<std::string_view> parts = partsOf(*where.keptEntries);
    const auto partOf = [&](std::size_t i) {
        SearchFolder part = where;
        part.keptEntries = parts[i];
        return part;
    };

    // The other thread searches the odd parts, each once the caller has taken the one before.
    std::mutex mutex;
    std::condition_variable changed;
    PartFound ready;
    bool haveReady = false;
    std::atomic<bool> abandoned = false;
    std::thread other([&] {
        for (std::size_t i = 1; i < parts.size(); i += 2) {
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return !haveReady || abandoned; });
                if (abandoned)
                    return;
            }
            PartFound found;
            found.outcome = search_.search(
                partOf(i),
                [&](const FoundFile& file) {
                    found.matches.add(file, found.checks, entriesPerPart_);
                    return true;
                },
                [&] {
                    ++found.checks;
                    return abandoned.load();
                });
            const std::lock_guard lock(mutex);
            ready = std::move(found);
            haveReady = true;
            changed.notify_all();
        }
    });
    // However the caller's side ends, a return or a match handler's throw (a full disk under
    // the writer), the other thread is stopped and joined before its state goes.
    struct JoinOther {
        std::thread& thread;
        std::mutex& mutex;
        std::condition_variable& changed;
        std::atomic<bool>& abandoned;
        ~JoinOther()
        {
            {
                const std::lock_guard lock(mutex);
                abandoned = true;
                changed.notify_all();
            }
            thread.join();
        }
    } joinOther {other, mutex, changed, abandoned};

    JoinedOutcome joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i % 2 == 0) {
            std::uint64_t checks = 0;
            std::uint64_t matches = 0;
            const SearchOutcome part = search_.search(
                partOf(i),
                [&](const FoundFile& file) {
                    ++matches;
                    return onMatch(file);
                },
                [&] {
                    ++checks;
                    return stopRequested && stopRequested();
                });
            joined.noteFailure(part);
            if (part.stopped)
                return joined.stopped();
            joined.partDone(checks, matches);
            continue;
        }
        PartFound found;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return haveReady; });
            found = std::move(ready);
            haveReady = false;
            changed.notify_all();
        }
        // Replayed as the part's own search would have told it: a failure counts only when
        // it came before the point where the caller stopped.
        CheckReplay checks(stopRequested);
        for (std::size_t m = 0; m < found.matches.size(); ++m) {
            if (!checks.passUpTo(found.matches.matches[m].checksBefore)) {
                if (found.outcome.checksBeforeError < checks.passed())
                    joined.noteFailure(found.outcome);
                return joined.stopped();
            }
            if (!onMatch(found.matches.fileAt(m))) {
                if (found.outcome.matchesBeforeError <= m)
                    joined.noteFailure(found.outcome);
                return joined.stopped();
            }
        }
        if (!checks.passUpTo(found.checks)) {
            if (found.outcome.checksBeforeError < checks.passed())
                joined.noteFailure(found.outcome);
            return joined.stopped();
        }
        joined.noteFailure(found.outcome);
        joined.partDone(found.checks, found.matches.size());
    }
    return joined.finished();
}

} // namespace lw
