#pragma once

#include <map>
#include <memory>
#include <string>

#include "export/output_file.h"
#include "library/hits_listing.h"
#include "library/library_duplicates.h"
#include "library/library_volume.h"
#include "listing/listing_writer.h"

namespace lw {

// What a group of copies shares and the space it takes, as its heading in a listing:
// "beach.jpg: 2 copies of 700 bytes, 700 bytes beyond one; same content, SHA-256 …".
std::string duplicateGroupHeading(const DuplicateGroup& group, const std::string& thousandsSeparator);

// The files kept more than once, written as a listing through any writer: a heading per
// group saying what its copies share and the space they take beyond one, a row per copy
// with its volume and path ("[label] /start/folder/name"), size, modified time and hash,
// the group's counts (the space all its copies take), and the totals.
class DuplicatesListing {
public:
    // Writes the listing's start at once; `run` and `writer` outlive the listing.
    DuplicatesListing(ListingRun& run, ListingWriter& writer, const std::vector<LibraryVolume>& volumes);

    void add(const DuplicateGroup& group);
    void finish();
    std::uint64_t groups() const { return groups_; }

private:
    ListingRun& run_;
    ListingWriter& writer_;
    LibraryRecords records_;
    std::map<std::int64_t, LibraryVolume> volumes_;
    std::uint64_t groups_ = 0;
};

// The export writer of a library listing: a copy's name is no path of this machine, so
// the HTML page links none.
std::unique_ptr<ListingWriter> makeLibraryExportWriter(LibraryListingKind kind, ExportFormat format, OutputFile& out,
                                                       const ListingOptions& options);

} // namespace lw
