/*
 * Builds single fields of a comma-delimited line; doubling inner quotes, a"b to "a""b", lets a
 * reader tell them from the closing one.
 */
#include "export/csv_field.h"

namespace lw {

std::string quotedField(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string bareField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") != std::string_view::npos)
        return quotedField(text);
    return std::string(text);
}

} // namespace lw
