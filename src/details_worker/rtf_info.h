#pragma once

#include <optional>
#include <string_view>

#include "details/document_formats/document_facts.h"

namespace lw {

// The information group of an RTF document ({\info {\title ...}{\subject ...}{\author ...}
// {\keywords ...}{\nofpagesN}}), its texts decoded from the document's code page and its
// Unicode escapes. Nothing for text that does not begin as RTF.
std::optional<DocumentFacts> readRtfInfo(std::string_view text);

} // namespace lw
