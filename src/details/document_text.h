#pragma once

#include <string>

namespace lw {

// The document line's text: the title, subject and author that are present (a value sorting
// after a single blank), each but the last followed by " - ", and a dangling "- " taken off,
// so that a lone title keeps one trailing blank. Empty when none is present.
std::string documentLineText(const std::string& title, const std::string& subject, const std::string& author);

} // namespace lw
