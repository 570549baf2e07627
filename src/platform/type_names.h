#pragma once

#include <string>

#include "platform/file_search.h"

namespace lw {

// The desktop's name for the kind of a file the search found ("plain text document"), at
// most 80 characters; empty when there is none. A regular file whose contents are data is
// judged by its name and its first bytes, read through the safe regular-file open relative
// to its folder; anything else (FIFOs, devices, files of pseudo file systems) by its name.
std::string typeNameFor(const FoundFile& file);

} // namespace lw
