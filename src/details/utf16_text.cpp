/*
 * Turns UTF-16 text, given as code units or as raw bytes, into UTF-8 that is well-formed whatever
 * the input. Raw bytes are first paired into units, the units are joined into code points, and
 * appendUtf8 encodes one code point at a time. It is also the one place that swaps unusable values
 * for U+FFFD, so callers may pass it lone surrogates unchecked.
 */
#include "details/utf16_text.h"

#include "details/binary_fields.h"

namespace lw {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace

void appendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        codePoint = kReplacementCharacter;
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        // The lead byte takes the bits above the lowest six: U+00E9 gives 0xC0 | 3 = C3, then 0x80
        // | 0x29 = A9.
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::string utf16ToUtf8(std::u16string_view units)
{
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char16_t unit = units[i];
        if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            char32_t high = unit - 0xD800u;
            char32_t low = units[i + 1] - 0xDC00u;
            // Each half carries ten bits of the value above 0x10000: D83D DE00 gives high 0x3D and
            // low 0x200, so 0x10000 + 0xF400 + 0x200 = 0x1F600.
            appendUtf8(out, 0x10000 + (high << 10) + low);
            ++i;
        } else {
            // A lone surrogate of either kind is mapped to U+FFFD by appendUtf8.
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::string utf16BytesToUtf8(std::string_view bytes, bool bigEndian)
{
    // The division leaves out an odd last byte, so the loop below never reads past the end.
    std::u16string units(bytes.size() / 2, u'\0');
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = readU16(data + 2 * i, bigEndian);
    std::string out = utf16ToUtf8(units);
    if (bytes.size() % 2 != 0)
        appendUtf8(out, kReplacementCharacter);
    return out;
}

} // namespace lw
