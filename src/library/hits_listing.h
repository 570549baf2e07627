#pragma once

#include <map>
#include <memory>
#include <string>

#include "export/output_file.h"
#include "library/library_search.h"
#include "library/library_volume.h"
#include "listing/listing_run.h"
#include "listing/listing_writer.h"
#include "platform/display_formats.h"

namespace lw {

// The entries a search found, written as a listing in any export format: a folder heading
// for each folder of each volume ("[label] /start/folder/sub"), a row per entry with its
// name, size and modified time, the folder's counts, and the totals.
class HitsListing {
public:
    // `searchText` says in the heading what was looked for.
    HitsListing(OutputFile& out, ExportFormat format, const std::vector<LibraryVolume>& volumes, const std::string& searchText,
                bool showHashes);
    ~HitsListing();

    void add(const LibraryHit& hit);
    // The last folder's counts and the totals.
    void finish();
    std::uint64_t hits() const { return run_.TotalFiles; }

private:
    void endFolder();

    ListingRun run_;
    std::unique_ptr<ListingWriter> writer_;
    std::unique_ptr<DateTimePattern> dateTime_;
    std::map<std::int64_t, LibraryVolume> volumes_;
    bool linksFiles_ = false;
    bool inFolder_ = false;
    std::int64_t folderVolume_ = 0;
    std::string folderKey_;
    std::string heading_;
    std::string folder_;
    FileRecord record_;
};

} // namespace lw
