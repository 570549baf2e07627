#pragma once

#include <optional>

#include "details/document_formats/document_facts.h"

namespace lw {

// The properties of an office document, e-book or PDF, by its content whatever its name: a ZIP
// package is read as Office Open XML, OpenDocument or EPUB as its own parts say, a PDF with
// qpdf, RTF by its information group, and a Word or Excel 97 file by the summary reader of
// the listing. Nothing for a file that is none of these or that they cannot read.
std::optional<DocumentFacts> readDocumentFacts(int fileDescriptor);

} // namespace lw
