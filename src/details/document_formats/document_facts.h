#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lw {

// What the details worker found in an office document, e-book or PDF: the format it recognised
// by the content and the document's own properties. Texts are UTF-8, empty when the document
// does not hold them; PageCount is nothing where the format or the file gives no page count.
struct DocumentFacts {
    std::string Format; // "docx", "xlsx", "pptx", "odt", "ods", "odp", "epub", "pdf", "rtf", "doc"
    std::string Title;
    std::string Subject;
    std::string Author;
    std::string Keywords;
    std::optional<std::int64_t> PageCount;

    bool operator==(const DocumentFacts&) const = default;
};

std::string encodeDocumentAnswer(const std::optional<DocumentFacts>& facts);

// The facts of an answer; nothing for "none" and for an answer that does not parse.
std::optional<DocumentFacts> decodeDocumentAnswer(std::string_view answer);

} // namespace lw
