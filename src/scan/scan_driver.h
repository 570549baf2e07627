#pragma once

#include <cstdint>
#include <deque>
#include <string>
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
// the folder sequence, then for each folder its heading (at once, or at the first match),
// the search, the ordered records with their details, the footer and the totals.
// Cancel is noticed at every check point: each walk entry, each folder, each record and
// each folder end, and within long stretches of work: every few hundred entries of a
// search, each type lookup, every few hundred comparisons of a sort.
class ScanDriver {
public:
    ScanDriver(ListingRun& run, ListingWriter& writer, RunHost& host, TypeNameLookup typeNames = {},
               DetailSource details = {});

    // Writes the listing start, every folder and, unless cancelled, the grand totals.
    void run();

    // Threads that search the folders ahead of the writer; 0 searches each folder when its
    // turn comes. By default one fewer than the processors the run may use.
    void setReadAheadWorkers(unsigned workers) { readAheadWorkers_ = workers; }
    // Reads ahead from the start as it does once the disk has made the run wait, whatever
    // the caches hold: the listing must be the same either way.
    void readAsOnAColdCache() { coldFromStart_ = true; }

private:
    bool checkPoint();
    std::vector<std::uint32_t> buildFolderSequence(FolderReadAhead& reader);
    void listFolders(FolderReadAhead& reader, std::vector<std::uint32_t> sequence);
    void listFolder(FolderReadAhead& reader, std::size_t position);
    void listFolderWith(FolderReadAhead& reader, std::size_t position, const SearchFolder& where, const std::string& folder);
    bool sortRecords();
    // A folder that failed (no entry name) or an entry of it.
    void reportFailure(std::uint32_t folder, const std::string& entryName, int error);

    ListingRun& run_;
    ListingWriter& writer_;
    RunHost& host_;
    DetailSource details_;
    FileCollector collector_;
    FolderList folders_;                // lstDirs
    FolderDescriptors descriptors_;
    FileSystemTypes fileSystems_;
    KeptEntries keptEntries_;
    std::deque<KeptFile> kept_;         // lstFiles, in the order found
    std::string keptTexts_;             // their names, type names and sort keys
    std::vector<std::uint32_t> order_;  // their numbers in listing order
    FileRecord record_;                 // the one being written
    std::unordered_set<std::uint32_t> failedFolders_;
    unsigned readAheadWorkers_;
    bool coldFromStart_ = false;
    FolderReadAhead* reader_ = nullptr; // while the folders are walked and listed
};

} // namespace lw
