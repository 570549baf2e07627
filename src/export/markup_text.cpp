/*
 * Makes text fit for an HTML page, byte by byte, so UTF-8 sequences pass through unchanged.
 * Escaping has to come before withNonBreakingSpaces, or the "&" of its "&nbsp;" would be escaped
 * in turn.
 */
#include "export/markup_text.h"

namespace lw {

std::string escapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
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
        case '\r':
            // A reader of the page turns a bare CR into LF: as a reference it stays a CR.
            out += "&#13;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string htmlLinkTarget(std::string_view path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(path.size());
    for (char c : path) {
        // Where char is signed, bytes from 0x80 up would be negative, pass for control bytes and
        // index outside the hex table.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '%' || c == '#' || c == '?' || c == '\\') {
            encoded += '%';
            // High half first: "#" is 0x23 and becomes "%23". A name holding "%20" becomes
            // "%2520", which decodes back to the name.
            encoded += hex[byte >> 4];
            encoded += hex[byte & 0xF];
        } else {
            encoded += c;
        }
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
