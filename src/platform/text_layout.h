#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lw {

// Byte length of the UTF-8 sequence that starts at `pos`; an invalid byte is a sequence
// of its own, so names with stray bytes still pad and cut by whole characters.
std::size_t utf8SequenceLength(std::string_view text, std::size_t pos);

std::size_t characterCount(std::string_view text);

// The first `width` characters of `text` (never splits a sequence).
std::string_view leadingCharacters(std::string_view text, std::size_t width);

// "%-Ns": left-justified, padded with blanks to `width` characters, never cut.
void appendPaddedRight(std::string& out, std::string_view text, std::size_t width);
// "%Ns": right-justified in `width` characters, never cut.
void appendPaddedLeft(std::string& out, std::string_view text, std::size_t width);

std::string decimalText(std::uint64_t value);
// "%.0n": digit groups of three joined by the locale's thousands separator.
std::string groupedText(std::uint64_t value, std::string_view thousandsSeparator);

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
