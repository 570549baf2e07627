#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "compare/catalogue_reader.h"
#include "compare/difference.h"
#include "listing/listing_writer.h"

namespace lw {

// Takes a new listing as a writer does and compares it with a catalogue, folder by folder.
// The listing's order depends on the locale's collation and on the sort options, and is no
// total order on names (names equal but for case collate alike), so the two sides are not
// merged as they come: each folder's files from the listing and the same folder's from the
// catalogue are sorted by their name bytes and merged. Memory holds one folder of each side,
// the catalogue's folder index, the paths of the folders seen, and the differences found.
class TreeComparison final : public ListingWriter {
public:
    explicit TreeComparison(CatalogueReader& catalogue) : catalogue_(catalogue) {}

    void writeListingStart(const ListingRun&) override {}
    void writeFolderHeading(const ListingRun& run, const std::string& folder) override;
    void writeFileRecord(const ListingRun& run, const std::string& folder, const FileRecord& record,
                         const std::vector<DetailLine>& details) override;
    void writeFolderFooter(const ListingRun&, const std::string&) override {}
    void writeGrandTotals(const ListingRun&) override {}

    // Closes the last folder, reports the catalogue's folders the listing did not reach,
    // pairs removed and added files of equal content as moves, and orders what was found
    // by path. Only after a listing that ran to its end.
    std::vector<Difference> finish();

private:
    void closeFolder();
    void folderGone(const std::string& path);

    CatalogueReader& catalogue_;
    bool folderOpen_ = false;
    std::string folder_; // relative, exact bytes
    std::vector<CatalogueEntry> files_;
    std::unordered_set<std::string> seenFolders_;
    std::vector<Difference> differences_;
};

// The entry of a listed file as a comparison sees it.
CatalogueEntry entryOf(const FileRecord& record);

} // namespace lw
