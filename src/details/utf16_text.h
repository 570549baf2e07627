#pragma once

#include <string>
#include <string_view>

namespace lw {

// Converts UTF-16 code units to UTF-8. A surrogate without its partner cannot stand for any
// character, so it becomes U+FFFD instead of invalid UTF-8 that a writer would pass on.
std::string utf16ToUtf8(std::u16string_view units);

} // namespace lw
