/*
 * Wraps text in single quotes; an inner quote closes, escapes itself and reopens: it's gives
 * 'it'\''s'.
 */
#include "support/shell_quote.h"

namespace lw::test {

std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace lw::test
