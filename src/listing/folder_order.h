#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "listing/folder_list.h"

namespace lw {

// The order in which a run processes its folders: by path in the locale's case-sensitive
// order (a path sorts after every path that is a prefix of it, so the start folder comes
// first and every folder after its parent); folders whose paths compare equal keep the
// walk's order. Returns the entries' indices in that order. `stopRequested` is asked now
// and then; when it returns true the ordering is abandoned and the result is empty.
std::vector<std::uint32_t> sortFolders(const FolderList& folders, const std::string& collationLocale,
                                       const std::function<bool()>& stopRequested = {});

} // namespace lw
