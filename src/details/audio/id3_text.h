#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace lw {

// The text encodings an ID3v2 frame names in its first byte.
enum class Id3TextEncoding : std::uint8_t {
    Latin1 = 0,
    Utf16 = 1,   // with a byte-order mark
    Utf16BE = 2, // no byte-order mark
    Utf8 = 3,
};

struct Id3String {
    std::string text;     // UTF-8
    std::size_t consumed; // bytes used, the terminator included
};

// Decodes one string in the given encoding up to its terminator (or the end of the bytes) to
// UTF-8. A leading byte-order mark only steers the decoding and is not part of the text. An
// unknown encoding gives an empty text that consumes everything.
Id3String decodeId3String(std::uint8_t encoding, std::span<const std::uint8_t> bytes);

// The text of a text frame: the encoding byte followed by the string, with blanks and
// control characters removed from both ends.
std::string decodeFrameText(std::span<const std::uint8_t> content);

} // namespace lw
