#pragma once

#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "compare/catalogue_entry.h"

namespace lw {

// One way in which the tree differs from its catalogue.
struct Difference {
    enum class Kind { Added, Removed, Changed, Moved };

    Kind kind = Kind::Changed;
    bool folder = false;
    std::string path;   // relative to the start folder, exact bytes; a folder's ends in "/"
    std::string toPath; // Moved: where the file is now
    // A file of a folder that was itself added or removed: the folder's line speaks for it
    // in a short report.
    bool underFolderChange = false;
    std::optional<CatalogueEntry> before; // as the catalogue has it
    std::optional<CatalogueEntry> after;  // as the tree has it now
    // A folder added or removed: its files and their bytes.
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
};

// The outcome of comparing a tree with its catalogue.
struct Comparison {
    std::string catalogue; // the catalogue's path as given
    std::string folder;    // the folder listed, absolute, ending in "/"
    std::vector<Difference> differences; // by path
    std::uint64_t readErrors = 0;        // of the new listing: a comparison that cannot be trusted
    bool cancelled = false;
};

} // namespace lw
