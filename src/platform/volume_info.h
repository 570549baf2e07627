#pragma once

#include <string>

namespace lw {

// The label of the volume that holds `path`, shown only for removable, network and CD
// volumes (at most 11 characters); empty for fixed disks and when it cannot be read.
std::string volumeLabelFor(const std::string& path);

} // namespace lw
