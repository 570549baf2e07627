#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    std::optional<int> fromDay, toDay; // local days yyyymmdd, both included
};

// What a folder search reports about one matching file.
struct FoundFile {
    std::string_view name;
    std::uint64_t size = 0;
    std::time_t modified = 0;
    std::time_t accessed = 0;
    std::optional<std::time_t> created;
    bool readOnly = false;
    bool hidden = false;
    bool system = false;
    bool archive = false;

    std::optional<std::time_t> time(DateKind kind) const;
};

// Searches one folder, not its subfolders. Every entry that is neither a folder nor a
// link to a folder counts as a file; links to files report their target's facts.
class FileSearch {
public:
    explicit FileSearch(SearchCriteria criteria);

    // `folder` is a full path ending in "/". Returns false when the folder cannot be read
    // (it is then treated as empty).
    bool search(const std::string& folder, const std::function<void(const FoundFile&)>& onMatch) const;

private:
    bool passesNameRules(std::string_view name, const std::u32string& foldedFolder) const;
    bool passesDateWindow(const FoundFile& file) const;

    SearchCriteria criteria_;
};

// Splits an include text at ";", trimming each part and dropping empty ones.
std::vector<WildcardMask> parseIncludeMasks(std::string_view text);

} // namespace lw
