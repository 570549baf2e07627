#include "details/document_formats/document_line.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "details/document_text.h"
#include "platform/text_layout.h"

namespace lw {
namespace {

// Whole entries, as for the audio and video formats: ".DOCX" is tried, ".DO" is not.
constexpr std::array<std::string_view, 18> kDocumentExtensions = {
    ".DOCX", ".DOCM", ".DOTX", ".XLSX", ".XLSM", ".XLTX", ".PPTX", ".PPTM", ".POTX",
    ".ODT", ".ODS", ".ODP", ".OTT", ".OTS", ".OTP", ".EPUB", ".PDF", ".RTF"};

} // namespace

bool mayHoldDocument(const std::string& extension)
{
    return extension.empty()
        || std::find(kDocumentExtensions.begin(), kDocumentExtensions.end(), extension) != kDocumentExtensions.end();
}

std::optional<DetailLine> documentFormatsLine(const DocumentFacts& facts)
{
    std::string text = documentLineText(facts.Title, facts.Subject, facts.Author);
    if (characterCount(text) < 2)
        return std::nullopt;
    DetailLine line {DetailKind::Document,
                     std::move(text),
                     {facts.Title, facts.Subject, facts.Author},
                     {DetailValue::text("title", facts.Title), DetailValue::text("subject", facts.Subject),
                      DetailValue::text("author", facts.Author), DetailValue::text("keywords", facts.Keywords),
                      DetailValue::text("format", facts.Format)}};
    if (facts.PageCount)
        line.Values.push_back(DetailValue::whole("pageCount", *facts.PageCount));
    return line;
}

} // namespace lw
