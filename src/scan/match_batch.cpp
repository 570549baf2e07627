#include "scan/match_batch.h"

#include <algorithm>

namespace lw {

namespace {

// Most folders hold a few dozen files: a batch starts with room for about so many and grows
// from there. Room for a whole batch in every one would be tens of kilobytes a folder,
// made on a worker and given back on the writer's thread, which then hands the worker's
// heap back to the system and the worker faults it in again for the next folder.
constexpr std::size_t kFirstRoom = 32;

} // namespace

void MatchBatch::add(const FoundFile& file, std::size_t expected)
{
    if (matches.empty()) {
        const std::size_t room = std::min(expected, kFirstRoom);
        matches.reserve(room);
        names.reserve(room * 32);
    }
    matches.push_back({file, static_cast<std::uint32_t>(names.size()), static_cast<std::uint32_t>(file.name.size()),
                       static_cast<std::uint32_t>(file.linkTarget.size()), std::nullopt});
    names.append(file.name);
    names.append(file.linkTarget);
}

const FoundFile& MatchBatch::fileAt(std::size_t i)
{
    Match& match = matches[i];
    match.file.name = std::string_view(names).substr(match.nameAt, match.nameLength);
    match.file.linkTarget = std::string_view(names).substr(match.nameAt + match.nameLength, match.linkTargetLength);
    return match.file;
}

} // namespace lw
