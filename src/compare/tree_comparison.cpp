/*
 * Checks a directory tree against a catalogue while the tree is being listed, and hands each
 * difference to a callback. A heading closes the folder before it and opens the next, records fill
 * files_, and the footer leaves its totals; closeFolder then decides whether the folder is unread,
 * added or comparable, and merges both sides' files. The helpers take the current folder from
 * folder_ and foldedFolder_, so these must be set before files are judged. finish comes last: it
 * handles catalogue folders that were not seen, turns held candidates into moves and reports
 * unread folders with their final counts.
 */
#include "compare/tree_comparison.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <sys/stat.h>

#include "export/catalogue_format.h"
#include "export/iso_time.h"
#include "listing/run_setup.h"
#include "platform/text_layout.h"
#include "platform/wildcard_mask.h"
#include "platform/written_error_text.h"

namespace lw {
namespace {

// The entries in the byte order of their names, into `sorted`; the entries themselves stay
// where they are.
void sortByName(std::span<CatalogueEntry> entries, std::vector<CatalogueEntry*>& sorted)
{
    // The pointers go stale if the entries' vector grows or its elements are shifted, so sorting
    // waits until a folder is complete and filtered.
    sorted.clear();
    for (CatalogueEntry& entry : entries)
        sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](const CatalogueEntry* a, const CatalogueEntry* b) { return a->name < b->name; });
}

// Beyond what 64 bits of nanoseconds hold, a time compares as the nearest end: the
// catalogue's reader takes no more than 64 bits either.
std::int64_t nanosecondsOf(const FileTime& time)
{
    return IsoTimeFormatter::nanoseconds(time).value_or(time.seconds < 0 ? std::numeric_limits<std::int64_t>::min()
                                                                          : std::numeric_limits<std::int64_t>::max());
}

std::string octalMode(unsigned mode)
{
    char text[16];
    // The mask drops the file type and keeps the permission, set-id and sticky bits: 0100644
    // becomes "0644".
    std::snprintf(text, sizeof text, "%04o", mode & 07777u);
    return text;
}

// The shortest of `path`'s enclosing folders (itself too where `itself`) that is in `folders`.
template <class Folders>
const std::string* outermostIn(const Folders& folders, const std::string& path, bool itself)
{
    if (folders.empty())
        return nullptr;
    // Prefixes are tried from short to long, each with its slash, so the first hit is the
    // outermost: a/b/c/ tries a/, then a/b/, and a/b/c/ only where `itself`. Keys must therefore
    // end in a slash to be found.
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (!itself && slash + 1 == path.size())
            break;
        const auto where = folders.find(path.substr(0, slash + 1));
        if (where != folders.end()) {
            // One search serves maps and sets: a map's element carries the key in `first`, a set's
            // element is the key. The result points into the container and lives as long as that
            // element.
            if constexpr (requires { where->first; })
                return &where->first;
            else
                return &*where;
        }
    }
    return nullptr;
}

Difference fileDifference(Difference::Kind kind, std::string path, std::string under)
{
    Difference d;
    d.kind = kind;
    d.path = std::move(path);
    d.under = std::move(under);
    return d;
}

bool mayBeMoved(const CatalogueEntry& entry)
{
    // Only a hash tells the same content; all empty files share one, and say nothing of a move.
    return !entry.sha256.empty() && entry.hashNote.empty() && entry.size > 0;
}

} // namespace

CatalogueEntry entryOf(const FileRecord& record)
{
    CatalogueEntry entry;
    assignEntry(entry, record);
    return entry;
}

void assignEntry(CatalogueEntry& entry, const FileRecord& record)
{
    entry.name = record.LongName;
    entry.type = catalogue::typeName(record.Facts.mode);
    entry.size = record.Size;
    entry.modifiedNs = nanosecondsOf(record.Facts.modified);
    const FileFacts& facts = record.Facts;
    entry.mode = facts.mode;
    entry.uid = facts.uid;
    entry.gid = facts.gid;
    entry.links = facts.links;
    if (S_ISLNK(facts.mode)) {
        entry.linkTarget = facts.linkTarget;
        entry.targetType = catalogue::targetTypeName(facts.targetMode);
    } else {
        // A reused entry may still hold another file's link facts; left in place, they would be
        // compared as if they were this file's.
        entry.linkTarget.reset();
        entry.targetType.clear();
    }
    if (S_ISCHR(facts.mode) || S_ISBLK(facts.mode)) {
        entry.deviceMajor = facts.deviceMajor;
        entry.deviceMinor = facts.deviceMinor;
    } else {
        entry.deviceMajor.reset();
        entry.deviceMinor.reset();
    }
    entry.sha256 = record.Sha256;
    entry.hashNote = record.HashNote;
}

std::vector<FactChange> factChanges(const CatalogueEntry& before, const CatalogueEntry& after, bool contentOnly)
{
    std::vector<FactChange> changes;
    // The last field is true for facts compared as numbers and false for those given as text; a
    // mode counts as text because it is shown in octal.
    const auto number = [&changes](const char* fact, std::uint64_t from, std::uint64_t to) {
        if (from != to)
            changes.push_back({fact, std::to_string(from), std::to_string(to), true});
    };
    // A fact that one side lacks is no difference: a catalogue without uid against a file with uid
    // 1000 gives no change.
    const auto known = [&number](const char* fact, const std::optional<std::uint64_t>& from, const std::optional<std::uint64_t>& to) {
        if (from && to)
            number(fact, *from, *to);
    };
    if (!contentOnly) {
        if (before.type != after.type)
            changes.push_back({"type", before.type, after.type, false});
        // Both sides must have a target, so a plain file that became a link shows up as a change
        // of type and not of target as well.
        if (before.linkTarget && after.linkTarget && *before.linkTarget != *after.linkTarget)
            changes.push_back({"linkTarget", *before.linkTarget, *after.linkTarget, false});
        if (!before.targetType.empty() && !after.targetType.empty() && before.targetType != after.targetType)
            changes.push_back({"targetType", before.targetType, after.targetType, false});
        if (before.mode && after.mode && (*before.mode & 07777u) != (*after.mode & 07777u))
            changes.push_back({"mode", octalMode(*before.mode), octalMode(*after.mode), false});
        known("uid", before.uid, after.uid);
        known("gid", before.gid, after.gid);
        known("links", before.links, after.links);
        known("deviceMajor", before.deviceMajor, after.deviceMajor);
        known("deviceMinor", before.deviceMinor, after.deviceMinor);
    }
    // Size is compared in both modes. With `contentOnly` it and the hash are the only sources of
    // changes, so equal sizes and a hash missing on one side give an empty result.
    number("size", before.size, after.size);
    if (!contentOnly && before.modifiedNs != after.modifiedNs)
        changes.push_back({"modifiedNs", std::to_string(before.modifiedNs), std::to_string(after.modifiedNs), true});
    // A hash is compared only where both sides have one they trust: a catalogue without hashes
    // says nothing about content, a listing without them cannot check the catalogue's, and a
    // file that changed while it was hashed has a digest of neither its old nor its new bytes.
    const bool trusted = before.hashNote.empty() && after.hashNote.empty();
    if (trusted && !before.sha256.empty() && !after.sha256.empty() && before.sha256 != after.sha256)
        changes.push_back({"sha256", before.sha256, after.sha256, false});
    return changes;
}

TreeComparison::TreeComparison(CatalogueReader& catalogue, CompareChoices choices, Found found)
    : catalogue_(catalogue), choices_(std::move(choices)), found_(std::move(found))
{
    // The parameter has been moved from by now, so the masks are read from the member.
    for (const std::string& token : cutExcludeTokens(choices_.excludeMasks))
        excludeRules_.emplace_back(token);
}

std::string TreeComparison::relative(const std::string& folder) const
{
    // With the start folder /data/, the folder /data/a becomes a/ and the start folder itself
    // becomes the empty path, which gets no slash. A folder that doesn't begin with the start
    // folder keeps its whole path.
    std::string path = folder.starts_with(startFolder_) ? folder.substr(startFolder_.size()) : folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

TreeComparison::UnreadFolder* TreeComparison::unreadInTree(const std::string& path)
{
    // The search gives back a constant key, so a second lookup reaches the value, whose count the
    // callers raise.
    const std::string* outer = outermostIn(unreadFolders_, path, true);
    return outer ? &unreadFolders_.find(*outer)->second : nullptr;
}

void TreeComparison::report(Difference&& d)
{
    found_(std::move(d));
}

bool TreeComparison::excluded(const CatalogueEntry& entry)
{
    // The entry is matched against the folder last folded into foldedFolder_, so whoever changes
    // folder_ must fold it again before asking.
    return !excludeRules_.empty() && isExcluded(excludeRules_, entry.name, foldedFolder_);
}

void TreeComparison::writeFolderHeading(const ListingRun& run, const std::string& folder)
{
    // Closing comes first, because it still reads the previous folder's path, facts, counts and
    // folded name, all of which are overwritten below.
    closeFolder();
    startFolder_ = run.StartFolder;
    dirsOnly_ = run.Options.DirOnly;
    folderNow_ = run.Folder;
    folder_ = relative(folder);
    if (!excludeRules_.empty()) {
        foldedFolder_.clear();
        foldForMatching(startFolder_ + folder_, foldedFolder_);
    }
    // Without this, a folder that gets no footer would be compared with the totals of the one
    // before.
    countsSeen_ = false;
    folderOpen_ = true;
}

void TreeComparison::writeFileRecord(const ListingRun&, const std::string&, const FileRecord& record,
                                     const std::vector<DetailLine>&)
{
    // The vector grows only when every entry is in use. After a folder of five files, one of three
    // overwrites the first three entries; the last two stay stale beyond listed_ and are not
    // looked at.
    if (listed_ == files_.size())
        files_.emplace_back();
    assignEntry(files_[listed_++], record);
}

void TreeComparison::writeFolderFooter(const ListingRun& run, const std::string&)
{
    // The folder stays open after its footer; the totals wait here until the next heading or
    // finish closes it.
    countsSeen_ = true;
    listedFiles_ = run.FolderFiles;
    listedBytes_ = run.FolderBytes;
}

void TreeComparison::noteUnreadable(const ListingRun& run, const std::string& folder, const std::string& entryName, int error)
{
    // A failure can be noted before any heading has set the start folder, and relative depends on
    // it.
    startFolder_ = run.StartFolder;
    const std::string path = relative(folder);
    const std::string reason = writtenErrorText(error);
    // An empty entry name means the folder itself could not be read. In both maps emplace keeps
    // the first reason given for a path.
    if (entryName.empty())
        unreadFolders_.emplace(path, UnreadFolder {reason, 0});
    else
        unreadableFiles_.emplace(path + entryName, reason);
}

void TreeComparison::fileRemoved(CatalogueEntry&& entry, const std::string& under)
{
    // The entry counts as checked even while it is held as a candidate; finish takes one count
    // back for each pair it makes.
    ++checked_;
    Difference d = fileDifference(Difference::Kind::Removed, folder_ + entry.name, under);
    // This has to be asked before the entry is moved into the difference, which may leave its hash
    // and note empty.
    const bool candidate = mayBeMoved(entry);
    d.before = std::move(entry);
    if (candidate)
        removedCandidates_.push_back(std::move(d));
    else
        report(std::move(d));
}

void TreeComparison::fileAdded(CatalogueEntry&& entry, const std::string& under)
{
    ++checked_;
    Difference d = fileDifference(Difference::Kind::Added, folder_ + entry.name, under);
    const bool candidate = mayBeMoved(entry);
    d.after = std::move(entry);
    // Candidates are held even with ignoreAdded, since an added file may be the other half of a
    // move, and moves are still reported. finish drops those left unpaired.
    if (candidate)
        addedCandidates_.push_back(std::move(d));
    else if (!choices_.ignoreAdded)
        report(std::move(d));
}

void TreeComparison::unreadableInTree(const std::string& path, const std::string& reason)
{
    ++notChecked_;
    Difference d = fileDifference(Difference::Kind::Unreadable, path, {});
    d.side = Difference::Side::Folder;
    d.reason = reason;
    report(std::move(d));
}

void TreeComparison::closeFolder()
{
    // The first heading has no folder to close, and finish may find none either.
    if (!folderOpen_)
        return;
    folderOpen_ = false;
    // Noted before any of the early returns, so that finish does not take an unread or added
    // folder for a removed one.
    seenFolders_.insert(folder_);
    // The span keeps the number of files, so listed_ can be reset at once and every return below
    // leaves the buffer ready for the next folder.
    const std::span<CatalogueEntry> now(files_.data(), listed_);
    listed_ = 0;

    // Contents the tree would not give: what the catalogue has of them goes unchecked.
    if (UnreadFolder* unread = unreadInTree(folder_)) {
        // Only the files are counted here, as finish adds one for the unread folder itself: with
        // 12 catalogued files the total rises by 12 now and by 1 later.
        const auto* counts = catalogue_.folderCounts(folder_);
        const std::uint64_t files = counts ? counts->files : 0;
        notChecked_ += files;
        unread->entriesNotChecked += files;
        return;
    }
    // Contents the catalogue could not give: what the tree has now cannot be checked.
    const bool catalogueHasUnread = catalogue_.hasUnreadFolders();
    // `end` is one past a slash. For a/b/ the loop tries the empty path of the start folder, then
    // a/, then a/b/, so the outermost unread folder takes the count.
    for (std::size_t end = 0; catalogueHasUnread && end != std::string::npos && end <= folder_.size();) {
        const std::string enclosing = folder_.substr(0, end);
        const CatalogueFolder* facts = catalogue_.folderFacts(enclosing);
        if (facts && facts->unread) {
            UnreadFolder& unread = catalogueUnread_[enclosing];
            if (unread.reason.empty())
                unread.reason = facts->readError.empty() ? "it could not be read" : facts->readError;
            // A folder below the unread one is an entry too, while the unread one is counted by
            // finish. If a/ was unread and now has 3 files, and a/b/ has 2, a/ collects 3 + 3 = 6.
            const std::uint64_t entries = now.size() + (enclosing == folder_ ? 0 : 1);
            unread.entriesNotChecked += entries;
            notChecked_ += entries;
            return;
        }
        if (end == folder_.size())
            break;
        end = folder_.find('/', end) + 1; // the next enclosing folder, up to this one
    }

    if (!catalogue_.hasFolder(folder_)) {
        const std::string* outer = outermostIn(addedFolders_, folder_, false);
        const std::string under = outer ? *outer : std::string();
        // Remembered even when added entries are ignored, so that added folders closed later can
        // name the outermost one as theirs.
        addedFolders_.insert(folder_);
        ++checked_;
        if (!choices_.ignoreAdded) {
            Difference added = fileDifference(Difference::Kind::Added, folder_, under);
            added.folder = true;
            ByteTotal bytes = 0;
            for (const CatalogueEntry& file : now) {
                ++added.files;
                bytes += file.size;
            }
            // The footer's totals win over the sums, because a listing of folders alone sends no
            // file records to add up.
            added.bytes = byteTotalDecimalText(countsSeen_ ? listedBytes_ : bytes);
            if (countsSeen_)
                added.files = listedFiles_;
            report(std::move(added));
        }
        // Files name the outermost added folder: with new/ and new/sub/ both added, the files of
        // either are under new/.
        const std::string filesUnder = under.empty() ? folder_ : under;
        for (CatalogueEntry& file : now)
            fileAdded(std::move(file), filesUnder);
        return;
    }
    ++checked_;
    // The vector may be longer than the count returned, with entries left from a larger folder, so
    // the span below stops at the count.
    const std::size_t catalogued = catalogue_.filesOf(folder_, catalogued_);
    std::span<CatalogueEntry> then(catalogued_.data(), catalogued);
    // Catalogued files that the masks leave out would otherwise look removed. remove_if shifts the
    // kept entries forward, so it has to run before pointers to them are taken.
    if (!excludeRules_.empty())
        then = then.first(static_cast<std::size_t>(
            std::remove_if(then.begin(), then.end(), [this](const CatalogueEntry& entry) { return excluded(entry); }) - then.begin()));
    sortByName(then, cataloguedByName_);
    sortByName(now, listedByName_);
    compareFiles(cataloguedByName_, listedByName_);
    compareFolder();
}

void TreeComparison::compareFiles(const std::vector<CatalogueEntry*>& then, const std::vector<CatalogueEntry*>& now)
{
    auto before = then.begin();
    auto after = now.begin();
    while (before != then.end() || after != now.end()) {
        // The smaller name is missing on the other side. With a, c catalogued and b, c listed, a
        // is removed, b is added and the two c are compared.
        if (after == now.end() || (before != then.end() && (*before)->name < (*after)->name)) {
            // A catalogued file absent from the listing may have failed to be read rather than
            // gone, so the noted failures are asked before it is called removed.
            const auto unreadable = unreadableFiles_.empty() ? unreadableFiles_.end() : unreadableFiles_.find(folder_ + (*before)->name);
            if (unreadable != unreadableFiles_.end())
                unreadableInTree(unreadable->first, unreadable->second);
            else
                fileRemoved(std::move(**before), {});
            ++before;
            continue;
        }
        if (before == then.end() || (*after)->name < (*before)->name) {
            fileAdded(std::move(**after), {});
            ++after;
            continue;
        }
        compareEntries(**before, **after);
        ++before;
        ++after;
    }
    // What was failed to be read of this folder has been reported.
    std::erase_if(unreadableFiles_, [this](const auto& entry) { return entry.first.starts_with(folder_)
                                                                       && entry.first.find('/', folder_.size()) == std::string::npos; });
}

void TreeComparison::compareEntries(CatalogueEntry& before, CatalogueEntry& after)
{
    if (!unreadableFiles_.empty()) {
        const std::string path = folder_ + after.name;
        if (const auto unreadable = unreadableFiles_.find(path); unreadable != unreadableFiles_.end()) {
            // The reason is a reference into the map's element, so the report has to come before
            // the erase.
            unreadableInTree(path, unreadable->second);
            unreadableFiles_.erase(unreadable);
            return;
        }
    }
    std::vector<FactChange> changes = factChanges(before, after, choices_.contentOnly);
    // A hash in doubt on either side: the content was not checked, whatever else is.
    const bool catalogueDoubts = !before.hashNote.empty();
    // A doubtful hash in the tree matters only where the catalogue has something to hold it
    // against. If the catalogue has neither hash nor note, the tree's note is ignored and the
    // entry counts as checked.
    const bool treeDoubts = !after.hashNote.empty() && (!before.sha256.empty() || catalogueDoubts);
    // Exactly one of the two counters rises. An entry without doubt or change ends here
    // unreported, while one in doubt is reported even if no fact differs.
    if (!catalogueDoubts && !treeDoubts) {
        ++checked_;
        if (changes.empty())
            return;
    } else {
        ++notChecked_;
    }
    Difference d = fileDifference(Difference::Kind::Changed, folder_ + after.name, {});
    if (catalogueDoubts || treeDoubts) {
        // When both sides are in doubt, the catalogue's note gives the reason and the side.
        const std::string& note = catalogueDoubts ? before.hashNote : after.hashNote;
        // A file the catalogue could not read is unreadable there; one that changed while it
        // was hashed was read, but its content is in doubt.
        const bool unreadable = note == "unreadable";
        // Known changes outweigh the doubt: a size going from 10 to 12 stays Changed and carries
        // the reason along, though the entry was counted as not checked.
        if (changes.empty())
            d.kind = unreadable ? Difference::Kind::Unreadable : Difference::Kind::Unchecked;
        d.side = catalogueDoubts ? Difference::Side::Catalogue : Difference::Side::Folder;
        d.reason = unreadable ? std::string("it could not be read") : "its content was not checked: " + note;
    }
    d.changes = std::move(changes);
    // The entries are given away last, after the path, the changes and the reason have been taken
    // from them.
    d.before = std::move(before);
    d.after = std::move(after);
    report(std::move(d));
}

void TreeComparison::compareFolder()
{
    // closeFolder has already counted this folder as checked, so no counter moves here, whatever
    // differs.
    const CatalogueFolder* then = catalogue_.folderFacts(folder_);
    Difference d = fileDifference(Difference::Kind::Changed, folder_, {});
    d.folder = true;
    if (then && folderNow_.known && !choices_.contentOnly) {
        if (then->mode && (*then->mode & 07777u) != (folderNow_.mode & 07777u))
            d.changes.push_back({"mode", octalMode(*then->mode), octalMode(folderNow_.mode), false});
        if (then->uid && *then->uid != folderNow_.uid)
            d.changes.push_back({"uid", std::to_string(*then->uid), std::to_string(folderNow_.uid), true});
        if (then->gid && *then->gid != folderNow_.gid)
            d.changes.push_back({"gid", std::to_string(*then->gid), std::to_string(folderNow_.gid), true});
        const std::int64_t modified = nanosecondsOf(folderNow_.modified);
        if (then->modifiedNs && *then->modifiedNs != modified)
            d.changes.push_back({"modifiedNs", std::to_string(*then->modifiedNs), std::to_string(modified), true});
    }
    // A listing of folders alone has no file lines: the folder's counts are what it checks.
    const auto* counts = catalogue_.folderCounts(folder_);
    // Where files are listed too, different totals would merely repeat what the files' own
    // differences say.
    if (countsSeen_ && counts && dirsOnly_) {
        if (counts->files != listedFiles_)
            d.changes.push_back({"files", std::to_string(counts->files), std::to_string(listedFiles_), true});
        // The catalogue holds its byte total as decimal text, so the listed total is put in the
        // same form and the two are compared as strings.
        if (counts->bytes != byteTotalDecimalText(listedBytes_))
            d.changes.push_back({"bytes", counts->bytes, byteTotalDecimalText(listedBytes_), true});
    }
    if (!d.changes.empty())
        report(std::move(d));
}

void TreeComparison::folderGone(const std::string& path, const std::string& under)
{
    const auto* counts = catalogue_.folderCounts(path);
    if (UnreadFolder* unread = unreadInTree(path)) {
        // The folder itself counts along with its files, so one with 4 files adds 5 to the unread
        // folder that holds it.
        const std::uint64_t entries = 1 + (counts ? counts->files : 0);
        notChecked_ += entries;
        unread->entriesNotChecked += entries;
        return;
    }
    ++checked_;
    Difference removed = fileDifference(Difference::Kind::Removed, path, under);
    removed.folder = true;
    if (counts) {
        removed.files = counts->files;
        removed.bytes = counts->bytes;
    }
    report(std::move(removed));
    // fileRemoved builds paths from folder_ and excluded reads foldedFolder_, so both are pointed
    // at the gone folder. That is possible only because finish has closed the last listed folder
    // already.
    folder_ = path;
    if (!excludeRules_.empty()) {
        foldedFolder_.clear();
        foldForMatching(startFolder_ + folder_, foldedFolder_);
    }
    const std::string filesUnder = under.empty() ? path : under;
    for (CatalogueEntry& file : catalogue_.filesOf(path)) {
        if (!excluded(file))
            fileRemoved(std::move(file), filesUnder);
    }
}

void TreeComparison::finish()
{
    // No heading follows the last folder, so it is closed here; otherwise the loop below would
    // report it as removed.
    closeFolder();
    // The outermost removed folder speaks for those below it.
    std::unordered_set<std::string> removedFolders;
    for (const std::string& path : catalogue_.folders()) {
        if (seenFolders_.contains(path))
            continue;
        // A parent is found only if it came earlier in this loop. With old/ and old/sub/ both
        // gone, old/ is under nothing and old/sub/ is under old/.
        const std::string* outer = outermostIn(removedFolders, path, false);
        const std::string under = outer ? *outer : std::string();
        removedFolders.insert(path);
        folderGone(path, under);
    }
    // A file removed in one place and added in another with the same content moved.
    std::multimap<std::string, std::size_t> removedByHash;
    // Built after the loop above, because the files of removed folders become candidates there.
    // The index leads back to the candidate.
    for (std::size_t i = 0; i < removedCandidates_.size(); ++i)
        removedByHash.emplace(removedCandidates_[i].before->sha256, i);
    std::vector<bool> paired(removedCandidates_.size(), false);
    for (Difference& added : addedCandidates_) {
        const auto match = removedByHash.lower_bound(added.after->sha256);
        // lower_bound may land on the next greater hash, so equality is tested as well. Of equal
        // hashes the first one held is taken: two removed and three added copies give two moves
        // and one added file.
        if (match == removedByHash.end() || match->first != added.after->sha256) {
            if (!choices_.ignoreAdded)
                report(std::move(added));
            continue;
        }
        Difference& removed = removedCandidates_[match->second];
        paired[match->second] = true;
        Difference moved = fileDifference(Difference::Kind::Moved, removed.path, {});
        moved.toPath = std::move(added.path);
        moved.before = std::move(removed.before);
        moved.after = std::move(added.after);
        // A moved file can differ in other facts, such as its mode or time, and these go with the
        // move.
        moved.changes = factChanges(*moved.before, *moved.after, choices_.contentOnly);
        // The catalogue's entry and the tree's each counted once already; a move is one entry.
        --checked_;
        report(std::move(moved));
        // Each removed file can be the source of one move only.
        removedByHash.erase(match);
    }
    for (std::size_t i = 0; i < removedCandidates_.size(); ++i) {
        if (!paired[i])
            report(std::move(removedCandidates_[i]));
    }
    // What was reported has been moved from, so nothing of use is left in either list.
    removedCandidates_.clear();
    addedCandidates_.clear();
    // Unread folders come last, since closing folders and handling gone ones still raises their
    // counts. Each adds one for itself to the total, which its own entriesNotChecked leaves out.
    for (const auto& [path, unread] : catalogueUnread_) {
        Difference d = fileDifference(Difference::Kind::Unreadable, path, {});
        d.folder = true;
        d.side = Difference::Side::Catalogue;
        d.reason = unread.reason;
        d.entriesNotChecked = unread.entriesNotChecked;
        ++notChecked_;
        report(std::move(d));
    }
    for (const auto& [path, unread] : unreadFolders_) {
        Difference d = fileDifference(Difference::Kind::Unreadable, path, {});
        d.folder = true;
        d.side = Difference::Side::Folder;
        d.reason = unread.reason;
        d.entriesNotChecked = unread.entriesNotChecked;
        ++notChecked_;
        report(std::move(d));
    }
}

} // namespace lw
