#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lw {

class LibraryDatabase;

// One catalogue as the library holds it.
struct LibraryVolume {
    std::int64_t id = 0;
    std::string label;
    std::string host;
    std::string startFolder; // exact bytes, ends in "/"
    std::string made;        // when the listing was made, ISO 8601 as the catalogue wrote it
    std::int64_t addedNs = 0;
    std::string programVersion;
    int catalogueFormat = 0;
    std::string optionsJson;
    std::uint64_t folders = 0;
    std::uint64_t files = 0;
    std::string bytes; // decimal: a volume's total can pass 64 bits
    std::uint64_t readErrors = 0;
    std::uint64_t unreadFolders = 0;
};

// Every volume, by id.
std::vector<LibraryVolume> libraryVolumes(LibraryDatabase& db);

// The volumes that `given` names: its id, else every volume of that label. Empty: none.
std::vector<LibraryVolume> volumesNamed(LibraryDatabase& db, const std::string& given);

// Takes a volume and everything filed under it out of the library, in one transaction.
void removeVolume(LibraryDatabase& db, std::int64_t id);

// The same, inside a write transaction the caller holds.
void removeVolumeRows(LibraryDatabase& db, std::int64_t id);

// How listings and messages name a volume: "[label]".
std::string volumeTag(const LibraryVolume& volume);

} // namespace lw
