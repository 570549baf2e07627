#pragma once

#include <string>
#include <vector>

#include "listing/detail_line.h"
#include "listing/file_record.h"
#include "listing/listing_run.h"

namespace lw {

// What a listing output does with the run's pieces. The scan driver decides when each is
// called; a writer only gives each piece its form. Folder paths end in "/".
class ListingWriter {
public:
    virtual ~ListingWriter() = default;
    virtual void writeListingStart(const ListingRun& run) = 0;
    virtual void writeFolderHeading(const ListingRun& run, const std::string& folder) = 0;
    virtual void writeFileRecord(const ListingRun& run, const std::string& folder, const FileRecord& record,
                                 const std::vector<DetailLine>& details) = 0;
    virtual void writeFolderFooter(const ListingRun& run, const std::string& folder) = 0;
    virtual void writeGrandTotals(const ListingRun& run) = 0;
};

// What a run needs of its surroundings: the two status panels, a chance for pending input
// to be handled at every check point, and the cancel request.
class RunHost {
public:
    virtual ~RunHost() = default;
    virtual void setStatus(int panel, const std::string& text) = 0;
    virtual void handlePendingInput() = 0;
    virtual bool cancelRequested() const = 0;
};

} // namespace lw
