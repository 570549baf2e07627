/*
 * Appends JSON to a string piece by piece. JsonObject writes the members of one object straight
 * into the output: key sets the comma and the name, and the typed methods add the value behind it.
 * Strings go through appendJsonString, which escapes what JSON demands and replaces malformed
 * UTF-8. sequenceAt judges the bytes both there and in isValidUtf8, so bytesKeepingText adds its
 * Base64 field exactly when the text had to be altered by a replacement.
 */
#include "export/json_text.h"

#include <charconv>
#include <cmath>

namespace lw {
namespace {

struct Sequence {
    bool wellFormed = false;
    // The bytes it takes: a well-formed sequence's, else those of its longest start that could
    // still have become one (at least 1), which is what one U+FFFD stands for, as Unicode
    // recommends and as Python and the browsers replace them.
    std::size_t length = 1;
};

// The UTF-8 sequence at the start of `bytes`, which is not empty.
Sequence sequenceAt(std::string_view bytes)
{
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {true, 1};
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range (RFC 3629, table 3-7)
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong form
        else if (lead == 0xED)
            high = 0x9F; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // nothing beyond U+10FFFF
    } else {
        // These leads start nothing: 80 to BF only continue a sequence, C0 and C1 could only begin
        // overlong forms, and F5 and above do not occur in UTF-8.
        return {};
    }
    // The unfitting second byte is not consumed, as it may start a character of its own: C3 41
    // gives U+FFFD and then A.
    if (bytes.size() < 2 || byte(1) < low || byte(1) > high)
        return {};
    // On a failure `i` is the number of bytes that still fitted: E2 82 41 stops at 2, so E2 82
    // becomes one U+FFFD and 41 is read afresh.
    for (std::size_t i = 2; i < length; ++i) {
        if (i >= bytes.size() || byte(i) < 0x80 || byte(i) > 0xBF)
            return {false, i};
    }
    return {true, length};
}

constexpr char kHexDigits[] = "0123456789abcdef";

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    while (!bytes.empty()) {
        const Sequence sequence = sequenceAt(bytes);
        if (!sequence.wellFormed)
            return false;
        bytes.remove_prefix(sequence.length);
    }
    return true;
}

void appendJsonString(std::string& out, std::string_view bytes)
{
    out += '"';
    while (!bytes.empty()) {
        const auto c = static_cast<unsigned char>(bytes.front());
        // 7F counts as plain, since JSON allows it unescaped. Bytes from 80 on have to be checked
        // as whole sequences further down.
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            // Runs of plain characters, the bulk of every name, go over in one piece.
            std::size_t run = 1;
            while (run < bytes.size()) {
                const auto next = static_cast<unsigned char>(bytes[run]);
                if (next < 0x20 || next >= 0x80 || next == '"' || next == '\\')
                    break;
                ++run;
            }
            out.append(bytes.substr(0, run));
            bytes.remove_prefix(run);
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out += kHexDigits[c >> 4];
                out += kHexDigits[c & 0xF];
            }
        } else {
            const Sequence sequence = sequenceAt(bytes);
            if (sequence.wellFormed)
                out.append(bytes.substr(0, sequence.length));
            else
                out += "\xEF\xBF\xBD";
            bytes.remove_prefix(sequence.length);
            continue;
        }
        bytes.remove_prefix(1);
    }
    out += '"';
}

void appendBase64(std::string& out, std::string_view bytes)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::size_t i = 0;
    // Going through unsigned char first keeps a byte from 80 on from being sign-extended over the
    // other bytes of its group.
    const auto at = [&bytes](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        // Cuts 24 bits into four digits of six, highest first: 4D 61 6E gives 19, 22, 5 and 46,
        // which is TWFu.
        for (int shift = 18; shift >= 0; shift -= 6)
            out += kAlphabet[(group >> shift) & 0x3F];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 0)
        return;
    // The missing bytes count as zero bits and show as padding: 4D gives TQ== and 4D 61 gives
    // TWE=.
    const std::uint32_t group = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0);
    out += kAlphabet[(group >> 18) & 0x3F];
    out += kAlphabet[(group >> 12) & 0x3F];
    out += rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
    out += '=';
}

// Ends after the colon, so exactly one value has to be appended before the next key.
void JsonObject::key(std::string_view name)
{
    if (!first_)
        out_ += ',';
    first_ = false;
    out_ += '"';
    out_.append(name); // field names are this program's own, plain ASCII
    out_ += "\":";
}

void JsonObject::text(std::string_view name, std::string_view value)
{
    key(name);
    appendJsonString(out_, value);
}

// The text field is written in either case, so a reader can rely on it. For the single byte FF it
// holds U+FFFD, and the second field holds /w==.
void JsonObject::bytesKeepingText(std::string_view name, std::string_view bytesName, std::string_view value)
{
    text(name, value);
    if (!isValidUtf8(value)) {
        key(bytesName);
        out_ += '"';
        appendBase64(out_, value);
        out_ += '"';
    }
}

void JsonObject::number(std::string_view name, std::uint64_t value)
{
    key(name);
    // The largest 64-bit value has 20 digits, so the conversion cannot run out of room and its
    // error code needs no check.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out_.append(digits, end);
}

void JsonObject::signedNumber(std::string_view name, std::int64_t value)
{
    key(name);
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out_.append(digits, end);
}

void JsonObject::measure(std::string_view name, double value)
{
    // JSON has no infinity or NaN: a measure that is none is recorded as null.
    if (!std::isfinite(value)) {
        null(name);
        return;
    }
    key(name);
    // Called without a format, to_chars writes the shortest text that reads back as the same
    // double, at most 24 characters.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out_.append(digits, end);
}

void JsonObject::flag(std::string_view name, bool value)
{
    key(name);
    out_ += value ? "true" : "false";
}

void JsonObject::null(std::string_view name)
{
    key(name);
    out_ += "null";
}

// Writes only the opening bracket. The nested content and the closing bracket must go into the
// returned string before this object gets its next field.
std::string& JsonObject::open(std::string_view name, char bracket)
{
    key(name);
    out_ += bracket;
    return out_;
}

} // namespace lw
