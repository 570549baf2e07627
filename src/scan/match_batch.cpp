#include "scan/match_batch.h"

namespace lw {

void MatchBatch::add(const FoundFile& file, std::size_t expected)
{
    if (matches.empty()) {
        matches.reserve(expected);
        names.reserve(expected * 32);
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
