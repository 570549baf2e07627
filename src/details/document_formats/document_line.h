#pragma once

#include <optional>
#include <string>

#include "details/document_formats/document_facts.h"
#include "listing/detail_line.h"

namespace lw {

// Whether a file of this upper-cased extension is handed to the details worker when every
// format is asked for: office documents, e-books, PDF and RTF, and names without extension.
// The worker goes by the content, so a wrong name among these is read for what the file is.
bool mayHoldDocument(const std::string& extension);

// The MS Word/Excel line of a document read in the worker: title, subject and author as the
// described line joins them; nothing when none of them is present. The catalogue also gets the
// keywords, the page count where the format has one, and the format recognised.
std::optional<DetailLine> documentFormatsLine(const DocumentFacts& facts);

} // namespace lw
