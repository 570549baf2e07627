#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lw {

// A PDF's document information: texts as UTF-8, empty where the file holds none.
struct PdfProperties {
    std::string Title;
    std::string Subject;
    std::string Author;
    std::string Keywords;
    std::optional<std::int64_t> PageCount;
};

// The document information of a PDF file, read with qpdf: title, subject, author and keywords
// from the Info dictionary, where it lacks them from the XMP metadata, and the page count.
// Nothing for a file qpdf finds no PDF in, or one that opens only with a password; a file
// encrypted for its owner alone reads as any other.
std::optional<PdfProperties> readPdfProperties(int fileDescriptor);

} // namespace lw
