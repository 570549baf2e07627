#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lw {

// What a comparison looks at of one file, from a catalogue line or from a new listing. A
// fact left unset is one that side does not know (a catalogue of an older format, a listing
// that was not asked for hashes): it is compared only where both sides have it.
struct CatalogueEntry {
    std::string name; // the exact bytes
    std::string type; // "file", "fifo", "link" ... as the catalogue writes it
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::optional<unsigned> mode; // type and permission bits
    std::optional<std::uint64_t> uid, gid;
    std::optional<std::uint64_t> links; // the hard-link count
    std::optional<std::string> linkTarget; // a link's target text, exact bytes
    std::string targetType;                // a link's: what it points at, "missing" when it dangles
    std::optional<std::uint64_t> deviceMajor, deviceMinor;
    std::string sha256;   // empty where the file was not hashed
    std::string hashNote; // why a file asked for has no hash or a doubtful one
};

// What a catalogue says of a folder beyond its path.
struct CatalogueFolder {
    std::optional<unsigned> mode;
    std::optional<std::uint64_t> uid, gid;
    std::optional<std::int64_t> modifiedNs;
    bool unread = false;   // its contents could not be read when the catalogue was made
    std::string readError; // why, as the system said it
};

} // namespace lw
