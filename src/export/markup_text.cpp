#include "export/markup_text.h"

#include "platform/text_layout.h"

namespace lw {

std::string escapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char c = text[pos];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
            }
            ++pos;
            continue;
        }
        // A control character is no text a page may hold (and a reference to one is no better):
        // a browser would drop it or show a box, and a terminal that shows the file would act
        // on it. A stray byte would become U+FFFD in the reader anyway; here it is said so.
        const std::string_view sequence = text.substr(pos, utf8SequenceLength(text, pos));
        if (isControlCharacter(sequence) || isStrayByte(sequence))
            out += kReplacementCharacter;
        else
            out += sequence;
        pos += sequence.size();
    }
    return out;
}

std::string htmlLinkTarget(std::string_view path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(path.size());
    const auto percentEncode = [&encoded](char c) {
        const auto byte = static_cast<unsigned char>(c);
        encoded += '%';
        encoded += hex[byte >> 4];
        encoded += hex[byte & 0xF];
    };
    for (std::size_t pos = 0; pos < path.size();) {
        const char c = path[pos];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            if (c == '%' || c == '#' || c == '?' || c == '\\')
                percentEncode(c);
            else
                encoded += c;
            ++pos;
            continue;
        }
        // Percent-encoded, the link keeps the exact bytes of the name, controls and bytes
        // that are no UTF-8 included, without the page holding any of them.
        const std::string_view sequence = path.substr(pos, utf8SequenceLength(path, pos));
        if (isControlCharacter(sequence) || isStrayByte(sequence)) {
            for (const char part : sequence)
                percentEncode(part);
        } else {
            encoded += sequence;
        }
        pos += sequence.size();
    }
    return escapeHtml(encoded);
}

std::string withNonBreakingSpaces(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ' ')
            out += "&nbsp;";
        else
            out += c;
    }
    return out;
}

} // namespace lw
