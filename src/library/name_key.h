#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lw {

// The text a name is searched by: the name case-folded as masks match it, in UTF-8, with a
// byte that is no UTF-8 shown as U+FFFD. The name index is built over it, so a mask's
// literal parts, folded the same way, are found in it as substrings.
std::string nameSearchKey(std::string_view name);

// The parts of a mask that every name it matches holds as they stand, folded like the keys:
// the runs between its wildcards of at least `shortest` characters, in order. A mask ending
// in "." or ".*" also matches names without a dot, so that end counts as a wildcard. Empty
// when no run is long enough: the index cannot narrow such a mask.
std::vector<std::string> maskLiteralRuns(std::string_view mask, std::size_t shortest = 3);

} // namespace lw
