#pragma once

#include <cstddef>

namespace lw {

// Raises the soft limit of open files to the hard one: a listing keeps many folders open
// to read each of them only once.
void raiseOpenFileLimit();

// How many folders a listing may keep open at once: half the soft limit of open files, so
// that output files, readers and the window keep plenty, and no more than a listing gains
// from.
std::size_t folderDescriptorBudget();

} // namespace lw
