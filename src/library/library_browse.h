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
// The statement that reads them, its values the folder, the folder again, the volume and the
// folder: found through the span of entry numbers the folder keeps, never by reading every entry.
constexpr const char* kFolderEntriesSql = "SELECT name, type, size, modified_ns, sha256_head, sha256_tail FROM entries"
                                          " WHERE id BETWEEN (SELECT first_entry FROM folders WHERE id = ?)"
                                          " AND (SELECT last_entry FROM folders WHERE id = ?)"
                                          " AND volume_id = ? AND folder_id = ? ORDER BY name";
std::vector<LibraryHit> folderEntries(LibraryDatabase& db, const LibraryFolder& folder, std::int64_t volumeId);

} // namespace lw
