#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace lw {

class LibraryDatabase;

// What --find looks for; every part given must hold.
struct LibrarySearch {
    std::string masks = "*"; // include masks as the listing takes them, ";" between them
    std::optional<std::uint64_t> smallest;
    std::optional<std::uint64_t> largest;
    std::optional<std::int64_t> modifiedFromNs; // on or after
    std::optional<std::int64_t> modifiedBeforeNs;
    std::string sha256; // 64 lowercase hexadecimal digits, or empty
};

// One entry found: where it is, and what it is.
struct LibraryHit {
    std::int64_t volumeId = 0;
    std::string folder; // below the volume's start folder, ends in "/" (empty: the start folder)
    std::string name;   // exact bytes
    std::string type;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::string sha256; // hexadecimal, empty where not hashed
};

// Calls `found` for every entry of every volume that matches, ordered by volume, then folder
// and name by their bytes. Names are matched with the listing's mask rules; the name index
// narrows the search where a mask has a run of three characters or more without wildcards.
void searchLibrary(LibraryDatabase& db, const LibrarySearch& search, const std::function<void(const LibraryHit&)>& found);

} // namespace lw
