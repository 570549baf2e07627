#pragma once

#include <string>

namespace lw {

// The desktop's name for the kind of an existing file ("plain text document"), judged by
// its name and content, at most 80 characters; empty when there is none.
std::string typeNameFor(const std::string& path);

} // namespace lw
