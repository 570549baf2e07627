#pragma once

#include <string>
#include <string_view>

namespace lw {

// A text as a terminal may show it: every control character (C0, DEL and the C1 range) and
// every byte that is no part of valid UTF-8 becomes "\xNN", so a folder name cannot move the
// cursor, clear the screen or start an escape sequence of its own; a backslash is doubled, so
// two different texts never come out alike.
std::string terminalSafeText(std::string_view text);

} // namespace lw
