#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "compare/catalogue_reader.h"
#include "compare/difference.h"
#include "listing/listing_writer.h"
#include "platform/file_search.h"
#include "platform/text_layout.h"

namespace lw {

// What a comparison looks at, beyond what the catalogue's own options say.
struct CompareChoices {
    bool contentOnly = false; // size and content hash only, as a checksum list is checked
    bool ignoreAdded = false; // entries the catalogue lacks are no difference
    std::string excludeMasks; // exclude masks left out of both sides
};

// Takes a new listing as a writer does and compares it with a catalogue, folder by folder.
// The listing's order depends on the locale's collation and on the sort options, and is no
// total order on names (names equal but for case collate alike), so the two sides are not
// merged as they come: each folder's files from the listing and the same folder's from the
// catalogue are sorted by their name bytes and merged. Each difference goes to `found` as it
// is seen, but for files that may turn out to be moves (removed or added, non-empty, hashed),
// which are held until `finish` pairs them. Memory holds one folder of each side, the
// catalogue's folder index, the paths of the folders seen, and those move candidates.
class TreeComparison final : public ListingWriter {
public:
    using Found = std::function<void(Difference&&)>;
    TreeComparison(CatalogueReader& catalogue, CompareChoices choices, Found found);

    // Each folder's files are merged in the byte order of their names, whatever order they
    // come in, and no column text is compared.
    RecordNeeds recordNeeds() const override { return {.listingOrder = false, .columnTexts = false}; }
    void writeListingStart(const ListingRun&) override {}
    void writeFolderHeading(const ListingRun& run, const std::string& folder) override;
    void writeFileRecord(const ListingRun& run, const std::string& folder, const FileRecord& record,
                         const std::vector<DetailLine>& details) override;
    void writeFolderFooter(const ListingRun& run, const std::string& folder) override;
    void writeGrandTotals(const ListingRun&) override {}
    void noteUnreadable(const ListingRun& run, const std::string& folder, const std::string& entryName, int error) override;

    // Closes the last folder, reports the catalogue's folders the listing did not reach, and
    // pairs removed and added files of equal content as moves. Only after a listing that ran
    // to its end.
    void finish();

    std::uint64_t checked() const { return checked_; }
    std::uint64_t notChecked() const { return notChecked_; }

private:
    struct UnreadFolder {
        std::string reason;
        std::uint64_t entriesNotChecked = 0; // the catalogue's entries below it
    };

    void closeFolder();
    void compareFiles(const std::vector<CatalogueEntry*>& then, const std::vector<CatalogueEntry*>& now);
    void compareEntries(CatalogueEntry& before, CatalogueEntry& after);
    void compareFolder();
    void folderGone(const std::string& path, const std::string& under);
    void unreadableInTree(const std::string& path, const std::string& reason);
    void report(Difference&& d);
    void fileRemoved(CatalogueEntry&& entry, const std::string& under);
    void fileAdded(CatalogueEntry&& entry, const std::string& under);
    bool excluded(const CatalogueEntry& entry);
    std::string relative(const std::string& folder) const;
    // The outermost folder that the tree would not give which holds `path` (or is it).
    UnreadFolder* unreadInTree(const std::string& path);

    CatalogueReader& catalogue_;
    CompareChoices choices_;
    std::vector<ExcludeRule> excludeRules_;
    Found found_;
    std::string startFolder_; // of the listing
    bool folderOpen_ = false;
    std::string folder_; // relative, exact bytes
    std::u32string foldedFolder_; // the folder's full path, folded for exclude masks
    // The open folder's files as listed, its first `listed_` entries; the catalogue's
    // files of that folder likewise. Entries are reused from folder to folder, their texts'
    // room with them, so that a comparison allocates nothing for most files.
    std::vector<CatalogueEntry> files_;
    std::size_t listed_ = 0;
    std::vector<CatalogueEntry> catalogued_;
    std::vector<CatalogueEntry*> listedByName_, cataloguedByName_; // both in name byte order
    std::unordered_map<std::string, std::string> unreadableFiles_; // of the open folder: name, reason
    bool dirsOnly_ = false;
    FolderFacts folderNow_; // the open folder's own, as listed
    bool countsSeen_ = false;
    std::uint64_t listedFiles_ = 0;
    ByteTotal listedBytes_ = 0;
    std::unordered_set<std::string> seenFolders_;
    std::unordered_set<std::string> addedFolders_;
    std::map<std::string, UnreadFolder> unreadFolders_; // in the tree, by path
    std::map<std::string, UnreadFolder> catalogueUnread_; // unread when catalogued, by path
    std::vector<Difference> removedCandidates_, addedCandidates_;
    std::uint64_t checked_ = 0, notChecked_ = 0;
};

// The entry of a listed file as a comparison sees it.
CatalogueEntry entryOf(const FileRecord& record);
// The same into an entry that held another file's: every fact is set or unset anew.
void assignEntry(CatalogueEntry& entry, const FileRecord& record);

// What differs between two entries of one path; `contentOnly` looks at size and hash alone.
std::vector<FactChange> factChanges(const CatalogueEntry& before, const CatalogueEntry& after, bool contentOnly);

} // namespace lw
