#pragma once

#include <cstdint>
#include <string>

namespace lw {

// What a comparison looks at of one file, from a catalogue line or from a new listing.
struct CatalogueEntry {
    std::string name; // the exact bytes
    std::string type; // "file", "fifo" ... as the catalogue writes it
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::string sha256; // empty where the file was not hashed
};

} // namespace lw
