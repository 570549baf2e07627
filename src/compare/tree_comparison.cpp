/*
 * Compares a listing with a catalogue while the listing runs. Each heading closes the folder
 * before it, records gather in files_, and closing a folder merges them with the catalogue's files
 * of that folder into differences_. finish() must come last: it closes the final folder, adds the
 * catalogue's folders that never had a heading, turns removed and added pairs of equal hash into
 * moves and sorts. It empties differences_ but not seenFolders_, so an object serves one listing.
 */
#include "compare/tree_comparison.h"

#include <algorithm>
#include <limits>
#include <map>

#include "export/catalogue_format.h"
#include "export/iso_time.h"

namespace lw {
namespace {

bool byName(const CatalogueEntry& a, const CatalogueEntry& b)
{
    return a.name < b.name;
}

// Names are not compared, as the caller has already paired the entries by name. The time must
// match to the nanosecond.
bool sameFile(const CatalogueEntry& before, const CatalogueEntry& after)
{
    // A hash is compared only where both sides have one: a catalogue without hashes says
    // nothing about content, and a listing without them cannot check the catalogue's.
    const bool hashesDiffer = !before.sha256.empty() && !after.sha256.empty() && before.sha256 != after.sha256;
    return before.size == after.size && before.modifiedNs == after.modifiedNs && before.type == after.type && !hashesDiffer;
}

// Beyond what 64 bits of nanoseconds hold, a time compares as the nearest end: the
// catalogue's reader takes no more than 64 bits either.
std::int64_t nanosecondsOf(const FileTime& time)
{
    return IsoTimeFormatter::nanoseconds(time).value_or(time.seconds < 0 ? std::numeric_limits<std::int64_t>::min()
                                                                          : std::numeric_limits<std::int64_t>::max());
}

Difference difference(Difference::Kind kind, bool folder, std::string path)
{
    Difference d;
    d.kind = kind;
    d.folder = folder;
    d.path = std::move(path);
    return d;
}

Difference fileDifference(Difference::Kind kind, std::string path, bool underFolderChange,
                          std::optional<CatalogueEntry> before, std::optional<CatalogueEntry> after)
{
    Difference d = difference(kind, false, std::move(path));
    d.underFolderChange = underFolderChange;
    d.before = std::move(before);
    d.after = std::move(after);
    return d;
}

} // namespace

CatalogueEntry entryOf(const FileRecord& record)
{
    CatalogueEntry entry;
    entry.name = record.LongName;
    entry.type = catalogue::typeName(record.Facts.mode);
    entry.size = record.Size;
    entry.modifiedNs = nanosecondsOf(record.Facts.modified);
    entry.sha256 = record.Sha256;
    return entry;
}

void TreeComparison::writeFolderHeading(const ListingRun& run, const std::string& folder)
{
    closeFolder();
    // Paths are kept relative to match the catalogue's: with the start folder "/a/", "/a/b/"
    // becomes "b/" and "/a/" itself the empty string.
    folder_ = folder.starts_with(run.StartFolder) ? folder.substr(run.StartFolder.size()) : folder;
    folderOpen_ = true;
}

void TreeComparison::writeFileRecord(const ListingRun&, const std::string&, const FileRecord& record,
                                     const std::vector<DetailLine>&)
{
    files_.push_back(entryOf(record));
}

void TreeComparison::closeFolder()
{
    if (!folderOpen_)
        return;
    folderOpen_ = false;
    seenFolders_.insert(folder_);
    std::vector<CatalogueEntry> now = std::move(files_);
    // A moved-from vector has no promised content; the next folder must start empty.
    files_.clear();
    std::sort(now.begin(), now.end(), byName);
    const bool known = catalogue_.hasFolder(folder_);
    // For a folder new to the catalogue this side stays empty, so the merge reports all its files
    // as added, flagged as covered by the folder's line.
    std::vector<CatalogueEntry> then = known ? catalogue_.filesOf(folder_) : std::vector<CatalogueEntry> {};
    std::sort(then.begin(), then.end(), byName);
    if (!known) {
        Difference added = difference(Difference::Kind::Added, true, folder_);
        for (const CatalogueEntry& file : now) {
            ++added.files;
            added.bytes += file.size;
        }
        differences_.push_back(std::move(added));
    }
    auto before = then.begin();
    auto after = now.begin();
    while (before != then.end() || after != now.end()) {
        // Both sides are in byte order, so the smaller name has no partner. With a, c before and
        // b, c now: a is removed, b is added and the two c are compared.
        if (after == now.end() || (before != then.end() && before->name < after->name)) {
            differences_.push_back(fileDifference(Difference::Kind::Removed, folder_ + before->name, false, *before, {}));
            ++before;
        } else if (before == then.end() || after->name < before->name) {
            differences_.push_back(fileDifference(Difference::Kind::Added, folder_ + after->name, !known, {}, *after));
            ++after;
        } else {
            if (!sameFile(*before, *after))
                differences_.push_back(fileDifference(Difference::Kind::Changed, folder_ + after->name, false, *before, *after));
            ++before;
            ++after;
        }
    }
}

void TreeComparison::folderGone(const std::string& path)
{
    Difference removed = difference(Difference::Kind::Removed, true, path);
    for (CatalogueEntry& file : catalogue_.filesOf(path)) {
        ++removed.files;
        removed.bytes += file.size;
        // Built first, because the call below moves file away and the order in which arguments are
        // evaluated is not fixed.
        std::string filePath = path + file.name;
        differences_.push_back(fileDifference(Difference::Kind::Removed, std::move(filePath), true, std::move(file), {}));
    }
    differences_.push_back(std::move(removed));
}

std::vector<Difference> TreeComparison::finish()
{
    closeFolder();
    for (const std::string& path : catalogue_.folders()) {
        if (!seenFolders_.contains(path))
            folderGone(path);
    }
    // A file removed in one place and added in another with the same content moved. Only
    // a hash tells the same content; names and times do not.
    std::multimap<std::string, std::size_t> removedByHash;
    // Positions are stored, which stay valid because nothing is added to or taken out of
    // differences_ until the moves are paired.
    for (std::size_t i = 0; i < differences_.size(); ++i) {
        const Difference& d = differences_[i];
        if (d.kind == Difference::Kind::Removed && !d.folder && d.before && !d.before->sha256.empty())
            removedByHash.emplace(d.before->sha256, i);
    }
    std::vector<bool> paired(differences_.size(), false);
    for (std::size_t i = 0; i < differences_.size() && !removedByHash.empty(); ++i) {
        Difference& added = differences_[i];
        if (added.kind != Difference::Kind::Added || added.folder || !added.after || added.after->sha256.empty())
            continue;
        const auto match = removedByHash.find(added.after->sha256);
        if (match == removedByHash.end())
            continue;
        Difference& removed = differences_[match->second];
        added.kind = Difference::Kind::Moved;
        // The new place must leave path before the old one overwrites it.
        added.toPath = std::move(added.path);
        added.path = removed.path;
        added.before = removed.before;
        // A move gets its own line in the short report even into an added folder, whose totals
        // still include the file.
        added.underFolderChange = false;
        paired[match->second] = true;
        // Each removed file is used once: one removed and two added with the same hash give one
        // move and one added.
        removedByHash.erase(match);
    }
    std::vector<Difference> found;
    found.reserve(differences_.size());
    for (std::size_t i = 0; i < differences_.size(); ++i) {
        if (!paired[i])
            found.push_back(std::move(differences_[i]));
    }
    differences_.clear();
    // A folder's path is a prefix of its files', so "b/" comes before "b/x"; a move sorts by its
    // old place.
    std::stable_sort(found.begin(), found.end(), [](const Difference& a, const Difference& b) { return a.path < b.path; });
    return found;
}

} // namespace lw
