#pragma once

#include <optional>
#include <string>

namespace lw {

// The working folder's path; nullopt when it has none, with errno saying why (ENOENT: the
// folder was deleted while the process stood in it).
std::optional<std::string> workingFolder();

// `path` made absolute against the working folder and tidied: no ".", "..", doubled or
// trailing "/" (the root stays "/"). Links are not resolved. Works on the bytes, so names
// that are not valid UTF-8 survive. nullopt for a relative path when there is no working
// folder (errno as `workingFolder` leaves it): no other folder may stand in for it.
std::optional<std::string> absolutePath(const std::string& path);

} // namespace lw
