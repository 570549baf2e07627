#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace lw {

// Byte length of the UTF-8 sequence that starts at `pos`; an invalid byte is a sequence
// of its own, so names with stray bytes still pad and cut by whole characters.
std::size_t utf8SequenceLength(std::string_view text, std::size_t pos);

std::size_t characterCount(std::string_view text);

// Of one sequence as utf8SequenceLength cuts it: whether it is a control character (C0,
// DEL, or the C1 range U+0080 to U+009F, which some readers take as line breaks or escape
// sequences), and whether it is a stray byte, no part of valid UTF-8.
bool isControlCharacter(std::string_view sequence);
bool isStrayByte(std::string_view sequence);

// U+FFFD, the visible mark put where a character cannot be shown as it is.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
// `text` with every control character replaced by U+FFFD, and with `strayBytesToo` every
// stray byte as well. One mark per character, so column widths stay as they were.
std::string withVisibleCharacters(std::string_view text, bool strayBytesToo);

// The first `width` characters of `text` (never splits a sequence).
std::string_view leadingCharacters(std::string_view text, std::size_t width);

// "%-Ns": left-justified, padded with blanks to `width` characters, never cut.
void appendPaddedRight(std::string& out, std::string_view text, std::size_t width);
// "%Ns": right-justified in `width` characters, never cut.
void appendPaddedLeft(std::string& out, std::string_view text, std::size_t width);

// A sum of file sizes. Each size fits 64 bits, but a sum of them need not (sparse files
// may each claim up to 2^63 - 1 bytes); 128 bits hold the sum of any 2^64 sizes.
using ByteTotal = unsigned __int128;

std::string decimalText(std::uint64_t value);
std::string byteTotalDecimalText(ByteTotal value);
// "%.0n": digit groups of three joined by the locale's thousands separator.
std::string groupedText(std::uint64_t value, std::string_view thousandsSeparator);
std::string byteTotalGroupedText(ByteTotal value, std::string_view thousandsSeparator);

// The same names for a ByteTotal. Only a ByteTotal itself takes these, so that a call with
// any narrower number stays unambiguous and keeps the 64-bit form.
template <std::same_as<ByteTotal> Total>
std::string decimalText(Total value)
{
    return byteTotalDecimalText(value);
}
template <std::same_as<ByteTotal> Total>
std::string groupedText(Total value, std::string_view thousandsSeparator)
{
    return byteTotalGroupedText(value, thousandsSeparator);
}

// Whether the text holds anything but blanks.
inline bool hasNonBlank(std::string_view text)
{
    return text.find_first_not_of(' ') != std::string_view::npos;
}

// Removes blanks (spaces) from both ends.
std::string_view trimBlanks(std::string_view text);
// Removes blanks from the end only.
std::string_view trimTrailingBlanks(std::string_view text);
// Removes blanks and tabs from both ends.
std::string_view trimBlanksAndTabs(std::string_view text);
// Removes every character of code 32 or less (blanks, tabs, line ends, NULs …) from both ends.
std::string_view trimControlsAndBlanks(std::string_view text);

} // namespace lw
