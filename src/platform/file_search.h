#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_identity.h"
#include "platform/wildcard_mask.h"

namespace lw {

enum class DateKind { Modified = 0, Created = 1, Accessed = 2 };

// An exclude mask; one with a folder part ("sub/*.tmp") applies only in folders whose path
// ends with that part, compared without regard to case.
struct ExcludeRule {
    explicit ExcludeRule(std::string_view text);
    std::u32string folderPart; // case-folded, ends in "/" when present
    WildcardMask mask;
};

struct SearchCriteria {
    std::vector<WildcardMask> includeMasks; // none: nothing matches
    std::vector<ExcludeRule> excludeRules;
    bool includeHiddenAndSystem = true;
    DateKind dateKind = DateKind::Modified;
    bool needCreatedTime = false;      // ask the file system for the birth time
    bool includeFolders = false;       // report folders too (and links to folders), marked as such
    // Report every link as itself (its own facts, where it leads and what is there), links
    // to folders included: what a catalogue records. Otherwise a link reports its target's
    // facts and a link to a folder counts as a folder.
    bool linksAsThemselves = false;
    std::optional<int> fromDay, toDay; // local days yyyymmdd, both included
    std::vector<FileIdentity> leftOut; // files never reported, whatever names them: a run's own output
};

// A folder open for a search.
struct SearchFolder {
    int descriptor = -1;
    bool readBefore = false;     // its entries were read through this descriptor already
    std::string_view path;       // full path ending in "/", for exclude masks with a folder part
    long fileSystemType = 0;     // statfs type: where DOS attributes and stored data exist
};

// What a folder search reports about one matching file.
struct FoundFile {
    std::string_view name;
    // For a link reported as itself: its target text, exactly.
    std::string_view linkTarget;
    int folderDescriptor = -1;    // the open folder the name is relative to
    unsigned mode = 0;            // type and permission bits, of a link's target for a link
                                  // (unless links are reported as themselves)
    std::uint64_t size = 0;
    std::time_t modified = 0;
    std::time_t accessed = 0;
    std::optional<std::time_t> created;
    // The parts of a second the file system keeps beyond the whole seconds above.
    std::uint32_t modifiedNanoseconds = 0;
    std::uint32_t accessedNanoseconds = 0;
    std::uint32_t createdNanoseconds = 0;
    std::uint32_t uid = 0;
    std::uint32_t gid = 0;
    std::uint32_t links = 0;       // hard links to it
    std::uint32_t deviceMajor = 0; // for a device, its numbers
    std::uint32_t deviceMinor = 0;
    // For a link reported as itself: the type bits of what it leads to, 0 when nothing is
    // there (or nothing that can be examined).
    std::uint16_t targetMode = 0;
    bool contentReadable = false; // a regular file whose contents are data (no pseudo file system)
    bool readOnly = false;
    bool hidden = false;
    bool system = false;
    bool archive = false;
    bool folder = false;

    std::optional<std::time_t> time(DateKind kind) const;
};

// How a search ended: the first failure worth reporting (isReportableFailure), with the
// entry it concerned, and whether a handler asked to stop.
struct SearchOutcome {
    int error = 0;         // errno, 0 when every entry was read and examined
    std::string entryName; // empty when reading the folder itself failed
    bool stopped = false;
};

// Searches one folder, not its subfolders. Every entry that is neither a folder nor a
// link to a folder counts as a file; links report their target's facts, unless the
// criteria ask for links as themselves. Folders are
// reported only when the criteria ask for them, and are never entered.
class FileSearch {
public:
    // Matches return true to go on; `stopRequested` is asked every few hundred entries,
    // so that a huge folder can be left early even when few of its entries match.
    using MatchHandler = std::function<bool(const FoundFile&)>;
    using StopCheck = std::function<bool()>;
    // Entries between stop checks, counted from the folder's first entry: often enough that
    // leaving a huge folder is quick, rare enough to cost nothing.
    static constexpr unsigned kEntriesPerStopCheck = 256;

    explicit FileSearch(SearchCriteria criteria);

    SearchOutcome search(const SearchFolder& folder, const MatchHandler& onMatch, const StopCheck& stopRequested = {}) const;

private:
    bool passesNameRules(std::string_view name, const std::u32string& foldedFolder) const;
    bool passesDateWindow(const FoundFile& file) const;

    SearchCriteria criteria_;
};

// Whether a rule leaves out the file `name` of the folder whose path, folded for matching
// (foldForMatching), is `foldedFolder`.
bool isExcluded(const std::vector<ExcludeRule>& rules, std::string_view name, const std::u32string& foldedFolder);

// Splits an include text at ";", trimming each part and dropping empty ones.
std::vector<WildcardMask> parseIncludeMasks(std::string_view text);

} // namespace lw
