#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scan/folder_list.h"

namespace lw {

// About 100 bytes of key for each of 300,000 folders.
inline constexpr std::size_t kFolderKeyBudget = std::size_t {32} << 20;

// The order in which a run processes its folders: by path in the locale's case-sensitive
// order (a path sorts after every path that is a prefix of it, so the start folder comes
// first and every folder after its parent); folders whose paths compare equal keep the
// walk's order. Returns the entries' indices in that order. `stopRequested` is asked now
// and then; when it returns true the ordering is abandoned and the result is empty.
// `wholeKeyBudget` bounds the bytes of whole path keys kept for the comparisons; folders
// past it are compared by their keys' first bytes and, where those tie, from their names.
std::vector<std::uint32_t> sortFolders(const FolderList& folders, const std::string& collationLocale,
                                       const std::function<bool()>& stopRequested = {},
                                       std::size_t wholeKeyBudget = kFolderKeyBudget);

} // namespace lw
