/*
 * Measures and cuts text by decoding it with U8_NEXT, which moves the position past one character
 * or ill-formed sequence, and adding up the columns of each. The byte length must fit in int32_t.
 */
#include "platform/screen_columns.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace lw {
namespace {

int columnsOf(UChar32 c)
{
    if (c < 0)
        return 1; // a stray byte
    // Control characters add nothing, not even a tab or a newline.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return 0;
    // Must come before the category test: the soft hyphen is a format character and would get 0
    // there.
    if (c == 0xAD) // the soft hyphen shows as a hyphen
        return 1;
    const auto category = static_cast<UCharCategory>(u_charType(c));
    if (category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK || category == U_FORMAT_CHAR)
        return 0;
    // The vowels and final consonants of a Hangul syllable spelt out in jamo join the leading one.
    const auto hangul = u_getIntPropertyValue(c, UCHAR_HANGUL_SYLLABLE_TYPE);
    // U+1100 U+1161 U+11A8 thus takes 2 + 0 + 0 columns, like the composed syllable.
    if (hangul == U_HST_VOWEL_JAMO || hangul == U_HST_TRAILING_JAMO)
        return 0;
    const auto width = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}

} // namespace

std::size_t screenColumns(std::string_view text)
{
    std::size_t columns = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t pos = 0; pos < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, pos, length, c);
        columns += static_cast<std::size_t>(columnsOf(c));
    }
    return columns;
}

std::string_view leadingScreenColumns(std::string_view text, std::size_t columns)
{
    std::size_t used = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t pos = 0; pos < length;) {
        const int32_t start = pos;
        UChar32 c = 0;
        U8_NEXT(bytes, pos, length, c);
        used += static_cast<std::size_t>(columnsOf(c));
        // Tested after adding, so marks of no width still pass when the columns are full. With 2
        // columns, "a" and a wide character reach 3, and only "a" is returned.
        if (used > columns)
            return text.substr(0, static_cast<std::size_t>(start));
    }
    return text;
}

} // namespace lw
