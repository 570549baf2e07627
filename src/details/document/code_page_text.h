#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lw {

// Converts text in a Windows code page (as office documents record it: 1252, 1251, 932,
// 65001 for UTF-8, 1200 for UTF-16LE …) to UTF-8. A code page that this system cannot
// convert is read as Windows-1252, the code page of most such documents. Bytes that are
// not valid in the code page become U+FFFD; the conversion never fails.
std::string codePageToUtf8(std::string_view bytes, std::uint16_t codePage);

// UTF-16LE to UTF-8; an unpaired surrogate or a lone last byte becomes U+FFFD.
std::string utf16LeToUtf8(std::string_view bytes);

} // namespace lw
