#pragma once

#include <optional>

#include "details/document_formats/document_facts.h"

namespace lw {

// The document information of a PDF file, read with qpdf: title, subject, author and keywords
// from the Info dictionary, where it lacks them from the XMP metadata, and the page count.
// Nothing for a file qpdf finds no PDF in, or one that opens only with a password; a file
// encrypted for its owner alone reads as any other.
std::optional<DocumentFacts> readPdfProperties(int fileDescriptor);

} // namespace lw
