#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "library/library_search.h"

namespace lw {

class LibraryDatabase;

// One folder of a volume as the library holds it.
struct LibraryFolder {
    std::int64_t id = 0;
    std::string path; // below the volume's start folder, ends in "/" (empty: the start folder)
};

// Every folder of a volume, ordered by path bytes, so that a folder comes before those below it.
std::vector<LibraryFolder> volumeFolders(LibraryDatabase& db, std::int64_t volumeId);

// The entries filed directly in a folder, ordered by name bytes.
std::vector<LibraryHit> folderEntries(LibraryDatabase& db, const LibraryFolder& folder, std::int64_t volumeId);

} // namespace lw
