/*
 * Measures, cuts, pads and trims UTF-8 text by characters, and writes numbers as decimal text.
 * utf8SequenceLength is the base of the character functions: they walk a text one sequence at a
 * time, and the two tests judge a sequence it has cut. The number functions first make plain
 * digits and then insert separators, and the trims share one template that takes the test for a
 * byte.
 */
#include "platform/text_layout.h"

namespace lw {

std::size_t utf8SequenceLength(std::string_view text, std::size_t pos)
{
    // `pos` must lie inside the text, since the byte there is read unchecked.
    const auto lead = static_cast<unsigned char>(text[pos]);
    // The lead byte's top bits give the length: 0xC3 is 110 00011, so two bytes. A continuation
    // byte (0x80 to 0xBF) matches no pattern and gets 1.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text falls apart into single bytes: a final E2 82 is
    // two sequences of length 1, both stray.
    if (length == 1 || pos + length > text.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80)
            return 1;
    }
    return length;
}

// Plain ASCII, the common case, is counted without looking for sequences.
std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        pos += static_cast<unsigned char>(text[pos]) < 0x80 ? 1 : utf8SequenceLength(text, pos);
        ++count;
    }
    return count;
}

bool isControlCharacter(std::string_view sequence)
{
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1)
        return lead < 0x20 || lead == 0x7F;
    // U+0080 to U+009F are encoded as C2 80 to C2 9F; from C2 A0 on, the no-break space,
    // characters are printable.
    return lead == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0;
}

bool isStrayByte(std::string_view sequence)
{
    return sequence.size() == 1 && static_cast<unsigned char>(sequence[0]) >= 0x80;
}

std::string withVisibleCharacters(std::string_view text, bool strayBytesToo)
{
    std::string visible;
    visible.reserve(text.size());
    // A sequence has at least one byte, so the loop always moves on.
    for (std::size_t pos = 0; pos < text.size();) {
        const std::string_view sequence = text.substr(pos, utf8SequenceLength(text, pos));
        if (isControlCharacter(sequence) || (strayBytesToo && isStrayByte(sequence)))
            visible += kReplacementCharacter;
        else
            visible += sequence;
        pos += sequence.size();
    }
    return visible;
}

std::string_view leadingCharacters(std::string_view text, std::size_t width)
{
    // Every character takes at least one byte.
    if (text.size() <= width)
        return text;
    std::size_t pos = 0;
    // Counts characters but advances by bytes: for "aéb" and width 2, `pos` goes to 1, then 3,
    // which keeps "aé".
    for (std::size_t n = 0; n < width && pos < text.size(); ++n)
        pos += static_cast<unsigned char>(text[pos]) < 0x80 ? 1 : utf8SequenceLength(text, pos);
    return text.substr(0, pos);
}

void appendPaddedRight(std::string& out, std::string_view text, std::size_t width)
{
    out += text;
    // Padding goes by characters: "é" is two bytes but one character, so width 4 adds three
    // blanks.
    const std::size_t count = characterCount(text);
    if (count < width)
        out.append(width - count, ' ');
}

void appendPaddedLeft(std::string& out, std::string_view text, std::size_t width)
{
    const std::size_t count = characterCount(text);
    if (count < width)
        out.append(width - count, ' ');
    out += text;
}

std::string decimalText(std::uint64_t value)
{
    // The largest 64-bit value has 20 digits, so 24 are enough; they are filled from the end, and
    // 0 still yields one digit.
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    do {
        *--p = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return std::string(p, end);
}

std::string byteTotalDecimalText(ByteTotal value)
{
    // Nineteen digits at a time: 10^19 is the largest power of ten below 2^64.
    constexpr std::uint64_t kNineteenDigits = 10'000'000'000'000'000'000ull;
    if (value <= UINT64_MAX)
        return decimalText(static_cast<std::uint64_t>(value));
    const std::string low = decimalText(static_cast<std::uint64_t>(value % kNineteenDigits));
    // The lower part loses its leading zeros as a number, so they are put back: 2 * 10^19 splits
    // into "2" and "0", which gets 18 zeros before it. The upper part can itself exceed 64 bits,
    // hence the recursion.
    return byteTotalDecimalText(value / kNineteenDigits) + std::string(19 - low.size(), '0') + low;
}

namespace {

std::string grouped(const std::string& digits, std::string_view thousandsSeparator)
{
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 * thousandsSeparator.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes where a multiple of three digits remains: in "1234567" before index 1
        // (six left) and index 4 (three left), giving 1,234,567.
        if (i != 0 && (digits.size() - i) % 3 == 0)
            out += thousandsSeparator;
        out += digits[i];
    }
    return out;
}

} // namespace

std::string groupedText(std::uint64_t value, std::string_view thousandsSeparator)
{
    return grouped(decimalText(value), thousandsSeparator);
}

std::string byteTotalGroupedText(ByteTotal value, std::string_view thousandsSeparator)
{
    return grouped(byteTotalDecimalText(value), thousandsSeparator);
}

namespace {

enum class Ends { Both, TrailingOnly };

// Trims the end first, so that the walk from the front stops at `end` and a text of nothing but
// trimmed bytes comes out empty. The result is a view into `text` and lives no longer than its
// bytes.
template <typename IsTrimmed>
std::string_view trimWhere(std::string_view text, IsTrimmed isTrimmed, Ends ends = Ends::Both)
{
    std::size_t end = text.size();
    while (end > 0 && isTrimmed(static_cast<unsigned char>(text[end - 1])))
        --end;
    std::size_t begin = 0;
    while (ends == Ends::Both && begin < end && isTrimmed(static_cast<unsigned char>(text[begin])))
        ++begin;
    return text.substr(begin, end - begin);
}

bool isBlank(unsigned char c) { return c == ' '; }

} // namespace

std::string_view trimBlanks(std::string_view text) { return trimWhere(text, isBlank); }

std::string_view trimTrailingBlanks(std::string_view text) { return trimWhere(text, isBlank, Ends::TrailingOnly); }

std::string_view trimBlanksAndTabs(std::string_view text)
{
    return trimWhere(text, [](unsigned char c) { return c == ' ' || c == '\t'; });
}

std::string_view trimControlsAndBlanks(std::string_view text)
{
    // The byte arrives unsigned, so bytes of 0x80 and up, as in "é", are not taken for controls.
    return trimWhere(text, [](unsigned char c) { return c <= ' '; });
}

} // namespace lw
