#pragma once

#include <cstddef>
#include <string_view>

namespace lw {

// Columns a UTF-8 text takes on a terminal, as wcwidth counts them: a wide or full-width
// character (CJK, most emoji) takes two, a combining mark or format character none, any
// other character one. A byte that is no part of valid UTF-8 takes one, as the mark a
// terminal shows for it does.
std::size_t screenColumns(std::string_view text);

// The longest beginning of `text` that fits in `columns` (never splits a character, and
// keeps the combining marks that follow the last character that fits).
std::string_view leadingScreenColumns(std::string_view text, std::size_t columns);

} // namespace lw
