/*
 * Writes facts as "name=value" lines and turns single values back into text or numbers. Every
 * append function ends in the text overload, which escapes the value, so a newline inside a value
 * is never written raw. Splitting an answer into lines and names is left to the caller.
 */
#include "details/media/answer_text.h"

#include <charconv>

namespace lw {
namespace {

void appendEscaped(std::string& out, std::string_view text)
{
    for (const char c : text) {
        // The backslash is doubled as well, else a text holding a backslash and an "n" would come
        // back as a newline.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
}

} // namespace

void appendAnswerLine(std::string& out, std::string_view name, std::string_view value)
{
    out.append(name);
    out += '=';
    appendEscaped(out, value);
    out += '\n';
}

void appendAnswerLine(std::string& out, std::string_view name, std::int64_t value)
{
    // The string from to_string selects the text overload, so this does not call itself.
    appendAnswerLine(out, name, std::to_string(value));
}

void appendAnswerMeasure(std::string& out, std::string_view name, double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    appendAnswerLine(out, name, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

std::string unescapedAnswerValue(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end has no partner and is kept as it is.
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            out += text[i] == 'n' ? '\n' : text[i];
        } else {
            out += text[i];
        }
    }
    return out;
}

bool parseAnswerNumber(std::string_view text, std::int64_t& value)
{
    // from_chars stops at the first character that does not fit, hence the check of `end`: "12x"
    // is refused, although `value` then already holds 12.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool parseAnswerMeasure(std::string_view text, double& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace lw
