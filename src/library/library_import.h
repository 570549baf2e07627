#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "library/library_error.h"

namespace lw {

class LibraryDatabase;

// What filing one catalogue did.
struct ImportOutcome {
    std::int64_t volumeId = 0;
    std::string label;
    int replaced = 0; // older copies of the same volume taken out
    std::uint64_t folders = 0;
    std::uint64_t files = 0;
};


// Files a catalogue as a volume, in one transaction: either the whole catalogue is in the
// library afterwards, with every older copy of the same volume (same host, start folder and
// label) gone, or nothing changed. The label is `label` when given, else the one the
// catalogue names, else the start folder's last name (the host's name for "/").
// `stopRequested` is asked now and then, with how far through the catalogue the import is
// (0 to 1). Throws LibraryError for a catalogue that is no whole catalogue, ImportCancelled
// when `stopRequested` returned true.
ImportOutcome importCatalogue(LibraryDatabase& db, const std::string& cataloguePath, const std::string& label,
                              const std::function<bool(double)>& stopRequested);

} // namespace lw
