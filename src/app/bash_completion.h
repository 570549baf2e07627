#pragma once

#include <string>

namespace lw {

// A bash completion script for listwright, made from the command-line option table: its
// options, the fixed values of those that take one, file names after those that take a file,
// folders otherwise.
std::string bashCompletion();

} // namespace lw
