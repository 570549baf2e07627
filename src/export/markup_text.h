#pragma once

#include <string>
#include <string_view>

namespace lw {

// HTML text: "&", "<", ">" and '"' become entities, so a file name can only ever show as
// text, never as markup; control characters (C0, DEL, C1) and bytes that are no part of
// valid UTF-8 become U+FFFD, one mark each.
std::string escapeHtml(std::string_view text);

// A link target that leads to the file: the plain path, with the characters a browser would
// read as markup escaped, and "%", "#", "?", "\" and control bytes percent-encoded so the
// path is not cut at a fragment or query or changed by the browser. C1 controls and stray
// bytes are percent-encoded as well, byte by byte.
std::string htmlLinkTarget(std::string_view path);

// Replaces every blank by "&nbsp;".
std::string withNonBreakingSpaces(std::string_view text);

} // namespace lw
