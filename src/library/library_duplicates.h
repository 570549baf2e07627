#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "library/library_search.h"

namespace lw {

class LibraryDatabase;

// Files kept more than once, within a volume or across volumes.
struct DuplicateGroup {
    bool byContent = false; // the same SHA-256; otherwise the same name and size, not hashed
    std::uint64_t size = 0;
    std::vector<LibraryHit> copies; // ordered by volume, folder and name
};

// Calls `found` for every group of two or more regular files, largest files first: files
// hashed by the same SHA-256, then files not hashed of the same name and size. Empty files
// are left out: they take no space, and every one is like every other.
void findDuplicates(LibraryDatabase& db, const std::function<void(const DuplicateGroup&)>& found);

} // namespace lw
