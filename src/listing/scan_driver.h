#pragma once

#include <string>
#include <vector>

#include "listing/detail_line.h"
#include "listing/file_collection.h"
#include "listing/listing_writer.h"
#include "listing/run_host.h"

namespace lw {

// Drives one listing run from its prepared state to its end, the same for every output:
// the folder sequence, then for each folder its heading (at once, or at the first match),
// the search, the ordered records with their details, the footer and the totals.
// Cancel is noticed at every check point: each walk entry, each folder, each record and
// each folder end.
class ScanDriver {
public:
    ScanDriver(ListingRun& run, ListingWriter& writer, RunHost& host, TypeNameLookup typeNames = {},
               DetailSource details = {});

    // Writes the listing start, every folder and, unless cancelled, the grand totals.
    void run();

private:
    bool checkPoint();
    void buildFolderSequence();
    void listFolderWith(const FileSearch& search, const std::string& folder);
    void sortRecords();

    ListingRun& run_;
    ListingWriter& writer_;
    RunHost& host_;
    DetailSource details_;
    FileCollector collector_;
    std::vector<DirectoryRecord> folders_; // lstDirs
    std::vector<FileRecord> records_;      // lstFiles
};

} // namespace lw
