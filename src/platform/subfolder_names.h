#pragma once

#include <string>
#include <vector>

namespace lw {

// The names of the folders in `folder`, links to folders included, as the bytes the file
// system gives (valid UTF-8 or not), in no particular order. Names beginning with "." come
// only with `includeHidden`. An unreadable folder has none.
std::vector<std::string> subfolderNames(const std::string& folder, bool includeHidden);

} // namespace lw
