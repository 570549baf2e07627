#pragma once

#include <map>
#include <memory>
#include <string>

#include "library/library_search.h"
#include "library/library_volume.h"
#include "listing/listing_run.h"
#include "listing/listing_writer.h"
#include "platform/display_formats.h"

namespace lw {

// What a listing of the library holds: entries found or browsed, grouped by the folder of
// their volume; or the files kept more than once, grouped by what they share.
enum class LibraryListingKind { Entries, Duplicates };

// Readies `run` for a listing of library entries in any output, the printed pages included:
// the long name, size and modified time of each (and its SHA-256 where `showHashes`), the
// system's locale and date forms, and `searchText` in the heading as what was looked for.
// The caller sets the output's kind and format.
void prepareLibraryListing(ListingRun& run, LibraryListingKind kind, const std::string& searchText, bool showHashes);

// The row a listing writer takes for a library entry, its name shown as given.
class LibraryRecords {
public:
    explicit LibraryRecords(const ListingRun& run);
    const FileRecord& recordOf(const LibraryHit& hit, const std::string& shownName);

private:
    DateTimePattern dateTime_;
    FileRecord record_;
};

// The entries a search found, or a folder holds, written as a listing through any writer:
// a folder heading for each folder of each volume ("[label] /start/folder/sub"), a row per
// entry with its name, size and modified time, the folder's counts, and the totals. The
// HTML page links each file where its volume has it, for a volume that is mounted.
class HitsListing {
public:
    // Writes the listing's start at once; `run` and `writer` outlive the listing.
    HitsListing(ListingRun& run, ListingWriter& writer, const std::vector<LibraryVolume>& volumes);
    ~HitsListing();

    void add(const LibraryHit& hit);
    // The last folder's counts and the totals.
    void finish();
    std::uint64_t hits() const { return run_.TotalFiles; }

private:
    void endFolder();

    ListingRun& run_;
    ListingWriter& writer_;
    LibraryRecords records_;
    std::map<std::int64_t, LibraryVolume> volumes_;
    bool linksFiles_ = false;
    bool inFolder_ = false;
    std::int64_t folderVolume_ = 0;
    std::string folderKey_;
    std::string heading_;
    std::string folder_;
};

} // namespace lw
