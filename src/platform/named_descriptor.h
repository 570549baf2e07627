#pragma once

#include <optional>
#include <string_view>

namespace lw {

// The descriptor of this process that an output path names: "-" and /dev/stdout standard
// output, /dev/stderr, /dev/fd/N, /proc/self/fd/N. Every output writes through that
// descriptor rather than reopening the file behind it: a reopened file would start at its
// beginning, and truncating would wipe a log that ">>" was meant to append to.
std::optional<int> namedDescriptor(std::string_view path);

} // namespace lw
