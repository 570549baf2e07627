#pragma once

#include <string>

namespace lw {

// `path` made absolute against the working folder and tidied: no ".", "..", doubled or
// trailing "/" (the root stays "/"). Links are not resolved. Works on the bytes, so names
// that are not valid UTF-8 survive.
std::string absolutePath(const std::string& path);

} // namespace lw
