#pragma once

#include <string>
#include <string_view>

namespace lw {

// HTML text: "&", "<", ">" and '"' become entities, so a file name can only ever show as
// text, never as markup.
std::string escapeHtml(std::string_view text);

// A link target that leads to the file: the plain path, with the characters a browser would
// read as markup escaped, and "%", "#", "?", "\" and control bytes percent-encoded so the
// path is not cut at a fragment or query or changed by the browser.
std::string htmlLinkTarget(std::string_view path);

// Replaces every blank by "&nbsp;".
std::string withNonBreakingSpaces(std::string_view text);

} // namespace lw
