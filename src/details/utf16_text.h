#pragma once

#include <string>
#include <string_view>

namespace lw {

// Converts UTF-16 code units to UTF-8. A surrogate without its partner cannot stand for any
// character, so it becomes U+FFFD instead of invalid UTF-8 that a writer would pass on.
std::string utf16ToUtf8(std::u16string_view units);

// The same for raw bytes in either byte order; an odd last byte becomes U+FFFD.
std::string utf16BytesToUtf8(std::string_view bytes, bool bigEndian);

// Appends one code point as UTF-8; surrogates and values beyond Unicode become U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace lw
