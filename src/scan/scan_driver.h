#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "listing/detail_line.h"
#include "listing/listing_writer.h"
#include "listing/run_host.h"
#include "platform/file_system_types.h"
#include "scan/file_collection.h"
#include "scan/folder_descriptors.h"
#include "scan/folder_list.h"
#include "scan/folder_read_ahead.h"

namespace lw {

// Drives one listing run from its prepared state to its end, the same for every output:
// the folder sequence (the walk, then the folders' order), then for each folder its
// heading (at once, or at the first match), its matches as the read-ahead's workers found
// them, the ordered records with their details, the footer and the totals. All of it runs
// on the caller's thread, the writer; only the folders' searches, the content hashes and
// the detail reads run on workers.
//
// Cancel is looked at often enough that a run stops within a few milliseconds in every
// phase: each folder of the walk and every few thousand entries of a folder read, every
// few hundred comparisons of a sort, each folder, each batch of matches and each type
// lookup, each record, and every few milliseconds while the writer waits for a worker.
// A cancelled run leaves whole lines and no totals; where exactly it stopped depends on
// how far the workers had come.
class ScanDriver {
public:
    ScanDriver(ListingRun& run, ListingWriter& writer, RunHost& host, TypeNameLookup typeNames = {},
               DetailSource details = {});

    // Writes the listing start, every folder and, unless cancelled, the grand totals.
    void run();

    // Threads that search the folders ahead of the writer (at least one). Unless set: eight,
    // or one for each processor where the run hashes content or reads details.
    void setReadAheadWorkers(unsigned workers) { readAheadWorkers_ = workers; }

private:
    bool checkPoint();
    std::vector<std::uint32_t> buildFolderSequence();
    void listFolders(std::vector<std::uint32_t> sequence);
    // False when Cancel came before the folder was done.
    bool listFolder(FolderReadAhead& reader, std::size_t position);
    bool collectMatches(FolderReadAhead& reader, std::size_t position, const std::string& folder);
    // A catalogue's folder line says whether the folder could be read, which only its search
    // tells: there the heading waits for the search, and the records come after it as ever.
    bool headingWaitsForSearch() const { return run_.keepsFileFacts(); }
    FolderFacts folderFacts(std::uint32_t index, int descriptor) const;
    void writeRecords(const std::string& folder);
    // Whether the records get detail lines: then the read-ahead reads them with the matches.
    bool readsDetails() const;
    bool sortRecords();
    // A folder that failed (no entry name) or an entry of it.
    void reportFailure(std::uint32_t folder, const std::string& entryName, int error);
    // A file whose content has no digest for a reason the user must hear of.
    void reportUnhashed(std::uint32_t folder, std::string_view name, const ContentHash& hash);
    // Counts a folder or file that failed and says so with `pattern`, a marked text whose %1
    // is the path and %2 the reason. One that could not be read (`error`, not 0) is also noted
    // to the writer, which may tell it from one gone.
    void reportProblem(std::uint32_t folder, const std::string& entryName, const char* pattern, const std::string& why, int error);

    ListingRun& run_;
    ListingWriter& writer_;
    RunHost& host_;
    DetailSource details_;
    FileCollector collector_;
    FolderList folders_;                // lstDirs
    FolderDescriptors descriptors_;
    FileSystemTypes fileSystems_;
    std::deque<KeptFile> kept_;         // lstFiles, in the order found
    std::string keptTexts_;             // their names, type names and sort keys
    // Their raw facts, for a catalogue only: some 140 bytes a file that other listings never read.
    std::deque<FileFacts> keptFacts_;
    // Their detail lines, where the run reads details: read by the workers, written in order.
    std::deque<std::vector<DetailLine>> keptDetails_;
    std::vector<std::uint32_t> order_;  // their numbers in listing order
    FileRecord record_;                 // the one being written
    std::unordered_set<std::uint32_t> failedFolders_;
    std::optional<unsigned> readAheadWorkers_;
    // Set by the writer at the check point that sees Cancel; the workers watch it.
    std::atomic<bool> cancelled_ = false;
};

} // namespace lw
