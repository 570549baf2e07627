/*
 * Finds the entries of one open folder that meet a set of criteria and hands each to a callback.
 * search() filters from cheap to costly: entry type and name first, then the facts from statx, DOS
 * attributes and finally the date window. Failures on single entries are passed over, and only the
 * first reportable one is kept; a reportable failure of the folder itself replaces it. Folder
 * parts of exclude rules are compared case-folded, so the folder's path is folded once before the
 * loop.
 */
#include "platform/file_search.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/directory_entries.h"
#include "platform/dos_attributes.h"
#include "platform/file_system_types.h"
#include "platform/file_times.h"
#include "platform/text_layout.h"

namespace lw {
namespace {

// Rebuilds the device number from statx's two halves so that it compares equal to the st_dev kept
// by identityOf(). The inode counts only if the caller put STATX_INO in the mask, as search() does
// when leftOut is not empty.
bool isLeftOut(const std::vector<FileIdentity>& leftOut, const struct statx& info)
{
    const FileIdentity identity {makedev(info.stx_dev_major, info.stx_dev_minor), info.stx_ino};
    return std::find(leftOut.begin(), leftOut.end(), identity) != leftOut.end();
}

bool endsWith(const std::u32string& text, const std::u32string& tail)
{
    // The length test comes first: without it the subtraction would wrap around for a text shorter
    // than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Returns 0 or the errno of the failure.
int statEntry(int folderFd, const char* name, unsigned char type, unsigned mask, bool linkAsItself, struct statx& info)
{
    // DT_UNKNOWN may hide a link, so it takes the same path as DT_LNK.
    if (linkAsItself || (type != DT_LNK && type != DT_UNKNOWN))
        return ::statx(folderFd, name, AT_SYMLINK_NOFOLLOW, mask, &info) == 0 ? 0 : errno;
    // A link reports its target; a dangling link keeps its own facts.
    if (::statx(folderFd, name, 0, mask, &info) == 0)
        return 0;
    return ::statx(folderFd, name, AT_SYMLINK_NOFOLLOW, mask, &info) == 0 ? 0 : errno;
}

// A link's target text, exactly as it was written, into `target`; false when it cannot be read
// (the entry is no longer a link).
bool readLinkTarget(int folderFd, const char* name, std::uint64_t expectedLength, std::string& target)
{
    // The size the link reported is its text's length, but the link may have changed since.
    std::size_t room = std::max<std::size_t>(static_cast<std::size_t>(expectedLength) + 1, 64);
    while (true) {
        target.resize(room);
        const ssize_t got = ::readlinkat(folderFd, name, target.data(), room);
        if (got < 0) {
            target.clear();
            return false;
        }
        // readlinkat cuts a long text off without an error, so a completely filled buffer may be
        // incomplete. A 100-byte target whose link reported size 0 fills 64 bytes first, then fits
        // in 128.
        if (static_cast<std::size_t>(got) < room) {
            target.resize(static_cast<std::size_t>(got));
            return true;
        }
        room *= 2;
    }
}

bool folderWasRemoved(int folderFd)
{
    // A removed folder can still be examined through its open descriptor and then has no links
    // left.
    struct stat info {};
    return ::fstat(folderFd, &info) == 0 && info.st_nlink == 0;
}

} // namespace

ExcludeRule::ExcludeRule(std::string_view text)
    : mask(text.substr(text.rfind('/') == std::string_view::npos ? 0 : text.rfind('/') + 1))
{
    const auto slash = text.rfind('/');
    if (slash != std::string_view::npos)
        foldForMatching(text.substr(0, slash + 1), folderPart);
}

std::optional<std::time_t> FoundFile::time(DateKind kind) const
{
    switch (kind) {
    case DateKind::Modified:
        return modified;
    case DateKind::Accessed:
        return accessed;
    case DateKind::Created:
        return created;
    }
    return std::nullopt;
}

bool isExcluded(const std::vector<ExcludeRule>& rules, std::string_view name, const std::u32string& foldedFolder)
{
    for (const auto& rule : rules) {
        if (!rule.folderPart.empty() && !endsWith(foldedFolder, rule.folderPart))
            continue;
        if (rule.mask.matches(name))
            return true;
    }
    return false;
}

// For example, "*.c; *.h;" gives "*.c" and "*.h"; the empty piece after the last semicolon is
// dropped.
std::vector<WildcardMask> parseIncludeMasks(std::string_view text)
{
    std::vector<WildcardMask> masks;
    while (true) {
        const auto semicolon = text.find(';');
        const auto part = trimBlanksAndTabs(text.substr(0, semicolon));
        if (!part.empty())
            masks.emplace_back(part);
        // Must come before remove_prefix: npos + 1 wraps to 0, and the loop would never end.
        if (semicolon == std::string_view::npos)
            break;
        text.remove_prefix(semicolon + 1);
    }
    return masks;
}

FileSearch::FileSearch(SearchCriteria criteria) : criteria_(std::move(criteria)) {}

// An exclude rule wins over any include mask that fits.
bool FileSearch::passesNameRules(std::string_view name, const std::u32string& foldedFolder) const
{
    bool included = false;
    for (const auto& mask : criteria_.includeMasks) {
        if (mask.matches(name)) {
            included = true;
            break;
        }
    }
    if (!included)
        return false;
    return !isExcluded(criteria_.excludeRules, name, foldedFolder);
}

bool FileSearch::passesDateWindow(const FoundFile& file) const
{
    if (!criteria_.fromDay && !criteria_.toDay)
        return true;
    const auto time = file.time(criteria_.dateKind);
    // With a bound set, a file without the asked time, such as an unknown birth time, is left out.
    if (!time)
        return false;
    const auto day = localDayNumber(*time);
    if (!day)
        return false;
    // Numbers of the form yyyymmdd order like dates: 20240131 is less than 20240201.
    return (!criteria_.fromDay || *day >= *criteria_.fromDay) && (!criteria_.toDay || *day <= *criteria_.toDay);
}

SearchOutcome FileSearch::search(const SearchFolder& folder, const MatchHandler& onMatch, const StopCheck& stopRequested) const
{
    SearchOutcome outcome;
    // No include mask means no match, so the folder is not even read and no error is reported.
    if (criteria_.includeMasks.empty())
        return outcome;
    const int fd = folder.descriptor;
    const DosAttributeReader dosAttributes(folder.fileSystemType);
    const bool contentIsData = !isPseudoFileSystem(folder.fileSystemType);
    std::u32string foldedFolder;
    bool haveFolderPartRules = false;
    for (const auto& rule : criteria_.excludeRules)
        haveFolderPartRules |= !rule.folderPart.empty();
    if (haveFolderPartRules)
        foldForMatching(folder.path, foldedFolder);

    unsigned mask = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME | STATX_ATIME | STATX_UID | STATX_GID | STATX_NLINK;
    if (criteria_.needCreatedTime)
        mask |= STATX_BTIME;
    if (!criteria_.leftOut.empty())
        mask |= STATX_INO;

    const bool linksAsThemselves = criteria_.linksAsThemselves;
    std::string linkTarget; // the current link's, where links are reported as themselves
    DirectoryEntries entries(fd, folder.readBefore);
    unsigned entriesSinceCheck = 0;
    bool entriesVanished = false;
    while (const auto* entry = entries.next()) {
        // Counted before any filter, so a folder with few matches is still checked at its 256th
        // entry, its 512th and so on.
        if (++entriesSinceCheck == kEntriesPerStopCheck) {
            entriesSinceCheck = 0;
            if (stopRequested && stopRequested()) {
                outcome.stopped = true;
                return outcome;
            }
        }
        const char* name = entry->d_name;
        // Spares the statx for known folders; links to folders and entries of unknown type are
        // caught after it.
        if (entry->d_type == DT_DIR && !criteria_.includeFolders)
            continue;
        if (isSelfOrParent(name))
            continue;
        const bool hidden = name[0] == '.';
        if (hidden && !criteria_.includeHiddenAndSystem)
            continue;
        const std::string_view nameView(name);
        if (!passesNameRules(nameView, foldedFolder))
            continue;
        struct statx info {};
        if (const int error = statEntry(fd, name, entry->d_type, mask, linksAsThemselves, info); error != 0) {
            // A vanished entry is not a fault by itself, but it matters after the loop if the
            // folder is gone too.
            entriesVanished |= error == ENOENT;
            if (isReportableFailure(error, FailedItem::Entry, !contentIsData) && outcome.error == 0) {
                outcome.error = error;
                outcome.entryName = nameView;
            }
            continue;
        }
        const bool isFolder = S_ISDIR(info.stx_mode);
        if (isFolder && !criteria_.includeFolders)
            continue;
        if (!criteria_.leftOut.empty() && isLeftOut(criteria_.leftOut, info))
            continue;

        FoundFile file;
        file.name = nameView;
        file.folderDescriptor = fd;
        file.mode = info.stx_mode;
        file.contentReadable = contentIsData && S_ISREG(info.stx_mode);
        file.size = info.stx_size;
        file.modified = info.stx_mtime.tv_sec;
        file.accessed = info.stx_atime.tv_sec;
        file.modifiedNanoseconds = info.stx_mtime.tv_nsec;
        file.accessedNanoseconds = info.stx_atime.tv_nsec;
        // Some file systems answer for a birth time they do not keep with the epoch itself:
        // a time of exactly 0 is no birth time at all.
        if ((info.stx_mask & STATX_BTIME) && (info.stx_btime.tv_sec != 0 || info.stx_btime.tv_nsec != 0)) {
            file.created = info.stx_btime.tv_sec;
            file.createdNanoseconds = info.stx_btime.tv_nsec;
        }
        file.uid = info.stx_uid;
        file.gid = info.stx_gid;
        file.links = info.stx_nlink;
        if (S_ISCHR(info.stx_mode) || S_ISBLK(info.stx_mode)) {
            file.deviceMajor = info.stx_rdev_major;
            file.deviceMinor = info.stx_rdev_minor;
        }
        if (linksAsThemselves && S_ISLNK(info.stx_mode)) {
            if (!readLinkTarget(fd, name, info.stx_size, linkTarget))
                continue; // no longer a link: the tree is in use
            // A view of linkTarget, which the next link overwrites: a handler that keeps the text
            // must copy it.
            file.linkTarget = linkTarget;
            struct statx target {};
            if (::statx(fd, name, 0, STATX_TYPE, &target) == 0)
                file.targetMode = static_cast<std::uint16_t>(target.stx_mode & S_IFMT);
            // Reading the link may have moved its access time: its own facts as they now stand.
            struct statx after {};
            // The name may belong to something else by now, whose times must not be mixed in.
            if (::statx(fd, name, AT_SYMLINK_NOFOLLOW, mask, &after) == 0 && S_ISLNK(after.stx_mode)) {
                file.accessed = after.stx_atime.tv_sec;
                file.accessedNanoseconds = after.stx_atime.tv_nsec;
            }
        }
        // Goes by the owner's write bit alone: 0444 is read-only, 0644 is not, whoever runs the
        // search.
        file.readOnly = (info.stx_mode & S_IWUSR) == 0;
        file.hidden = hidden;
        file.folder = isFolder;
        if (dosAttributes.available()) {
            const DosAttributes dos = dosAttributes.read(fd, name);
            file.system = dos.system;
            file.archive = dos.archive;
            // The system attribute is known only here, so this completes the hidden test made
            // above.
            if (file.system && !criteria_.includeHiddenAndSystem)
                continue;
        }
        if (!passesDateWindow(file))
            continue;
        if (!onMatch(file)) {
            outcome.stopped = true;
            return outcome;
        }
    }
    // Overrides an entry's failure: an empty entryName marks the folder as the one concerned.
    if (isReportableFailure(entries.error(), FailedItem::Folder, !contentIsData)) {
        outcome.error = entries.error();
        outcome.entryName.clear();
    } else if (entriesVanished && folderWasRemoved(fd) && isReportableFailure(ENOENT, FailedItem::Folder, !contentIsData)) {
        // Files vanish while a tree is in use; but when the folder itself went with them,
        // what it held was never read.
        outcome.error = ENOENT;
        outcome.entryName.clear();
    }
    return outcome;
}

} // namespace lw
