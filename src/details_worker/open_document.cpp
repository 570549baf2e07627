/*
 * Recognises an OpenDocument package by its mimetype member and maps the kind named there to a
 * file format. The title, subject, author, keywords and page count are then taken from meta.xml.
 * The format alone is already a valid result, so a package whose meta.xml is absent or malformed
 * still yields facts.
 */
#include "package_formats.h"

#include <QXmlStreamReader>
#include <array>
#include <string_view>
#include <utility>

#include "xml_elements.h"

namespace lw {
namespace {

constexpr std::string_view kMimeTypePrefix = "application/vnd.oasis.opendocument.";
constexpr std::string_view kDublinCore = "http://purl.org/dc/elements/1.1/";
constexpr std::string_view kMeta = "urn:oasis:names:tc:opendocument:xmlns:meta:1.0";

constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kFormats = {{
    {"text", "odt"},
    {"text-template", "ott"},
    {"spreadsheet", "ods"},
    {"spreadsheet-template", "ots"},
    {"presentation", "odp"},
    {"presentation-template", "otp"},
    {"graphics", "odg"},
    {"graphics-template", "otg"},
}};

} // namespace

std::optional<DocumentFacts> readOpenDocument(const ZipPackage& package)
{
    const std::optional<std::string> mimeType = package.member("mimetype", 256);
    // A mimetype shorter than the prefix, even an empty one, compares unequal here, so the substr
    // that follows stays within the string.
    if (!mimeType || mimeType->compare(0, kMimeTypePrefix.size(), kMimeTypePrefix) != 0)
        return std::nullopt;
    // For a template this leaves, say, "text-template", which must equal a table name in full to
    // give "ott"; "text" does not match it as a mere beginning. The view points into mimeType,
    // which has to outlive it.
    const std::string_view kind = std::string_view(*mimeType).substr(kMimeTypePrefix.size());
    DocumentFacts facts;
    for (const auto& [name, format] : kFormats) {
        if (kind == name)
            facts.Format = format;
    }
    if (facts.Format.empty())
        return std::nullopt;
    const std::optional<std::string> meta = package.member("meta.xml", kMetadataPartLimit);
    if (!meta)
        return facts;
    // The copy starts with the format already set, so it can replace facts as a whole when the XML
    // proves well formed.
    DocumentFacts read = facts;
    const bool wellFormed = forEachElement(*meta, [&](QXmlStreamReader& reader) {
        if (isElement(reader, kDublinCore, "title")) {
            read.Title = elementText(reader);
        } else if (isElement(reader, kDublinCore, "subject")) {
            read.Subject = elementText(reader);
        } else if (isElement(reader, kMeta, "initial-creator")) {
            read.Author = elementText(reader);
        } else if (isElement(reader, kMeta, "keyword")) {
            // Each keyword has an element of its own, so they are joined into one list instead of
            // the last replacing the others.
            appendListItem(read.Keywords, elementText(reader));
        } else if (isElement(reader, kMeta, "document-statistic")) {
            const std::string pages = attributeValue(reader, kMeta, "page-count");
            bool isNumber = false;
            const qlonglong count = QString::fromStdString(pages).toLongLong(&isNumber);
            if (isNumber && count >= 0)
                read.PageCount = count;
        }
    });
    // OpenDocument's dc:creator is who saved the document last, as the Word 97 summary's last
    // author: the author is who created it.
    return wellFormed ? read : facts;
}

} // namespace lw
