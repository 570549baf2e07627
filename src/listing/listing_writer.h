#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "listing/detail_line.h"
#include "listing/file_record.h"
#include "listing/listing_run.h"

namespace lw {

// What the records of a folder hold, known once the folder has been read and before the
// first of them is written, for a writer that sizes its columns to what it prints. The
// texts live until the folder's footer.
struct FolderValues {
    std::uint64_t largestSize = 0;
    std::vector<std::string_view> names;
    std::vector<std::string_view> typeNames; // only when the type is listed
};

// What of each record a writer reads, beyond the name, size, facts and hash every writer
// gets: what it leaves out, the scan need not make. A writer that orders the records itself
// spares the collation keys of the run's sort; one that writes no column texts spares the
// dates, sizes and attributes in their text form.
struct RecordNeeds {
    bool listingOrder = true; // else the records come in the order the folder gave them
    bool columnTexts = true;  // ShortName, ExtKey, SizeText, DateText and AttrText
};

// What a listing output does with the run's pieces. The scan driver decides when each is
// called; a writer only gives each piece its form. Folder paths end in "/".
class ListingWriter {
public:
    virtual ~ListingWriter() = default;
    virtual void writeListingStart(const ListingRun& run) = 0;
    virtual void writeFolderHeading(const ListingRun& run, const std::string& folder) = 0;
    virtual void writeFileRecord(const ListingRun& run, const std::string& folder, const FileRecord& record,
                                 const std::vector<DetailLine>& details) = 0;
    virtual RecordNeeds recordNeeds() const { return {}; }
    // Whether the writer reads a folder's values before its records (writeFolderValues).
    virtual bool wantsFolderValues() const { return false; }
    virtual void writeFolderValues(const ListingRun&, const FolderValues&) {}
    virtual void writeFolderFooter(const ListingRun& run, const std::string& folder) = 0;
    virtual void writeGrandTotals(const ListingRun& run) = 0;
    // A folder (`entryName` empty) or a file of `folder` could not be read, with the errno:
    // for a writer that must tell what is missing from what is gone. May come before or
    // after the folder's heading.
    virtual void noteUnreadable(const ListingRun& run, const std::string& folder, const std::string& entryName, int error)
    {
        static_cast<void>(run), static_cast<void>(folder), static_cast<void>(entryName), static_cast<void>(error);
    }
};

} // namespace lw
