/*
 * Reads an EPUB's properties in three steps: the mimetype member proves the format, the container
 * file gives the path of the package document, and that document's Dublin Core elements give
 * title, authors and subjects. Once the format is proven, a failure in a later step still returns
 * facts that name only the format.
 */
#include "package_formats.h"

#include <QXmlStreamReader>
#include <string_view>

#include "xml_elements.h"

namespace lw {
namespace {

constexpr std::string_view kContainer = "urn:oasis:names:tc:opendocument:xmlns:container";
constexpr std::string_view kDublinCore = "http://purl.org/dc/elements/1.1/";

// The package document the container names first.
std::string packageDocument(const ZipPackage& package)
{
    const std::optional<std::string> container = package.member("META-INF/container.xml", kMetadataPartLimit);
    if (!container)
        return {};
    std::string path;
    const bool wellFormed = forEachElement(*container, [&](QXmlStreamReader& reader) {
        // Requiring an empty path keeps the first rootfile with a path; later ones are passed
        // over.
        if (path.empty() && isElement(reader, kContainer, "rootfile")
            && attributeValue(reader, "", "media-type") == "application/oebps-package+xml")
            path = attributeValue(reader, "", "full-path");
    });
    // A path found before the XML broke is dropped with the rest.
    return wellFormed ? path : std::string();
}

} // namespace

std::optional<DocumentFacts> readEpub(const ZipPackage& package)
{
    const std::optional<std::string> mimeType = package.member("mimetype", 256);
    // The whole member must match, so even a trailing newline makes this no EPUB.
    if (!mimeType || *mimeType != "application/epub+zip")
        return std::nullopt;
    DocumentFacts facts;
    facts.Format = "epub";
    const std::string path = packageDocument(package);
    const std::optional<std::string> opf = path.empty() ? std::nullopt : package.member(path, kMetadataPartLimit);
    if (!opf)
        return facts;
    // Filled apart from `facts`, so that a package document that breaks midway leaves no half-read
    // properties in the result.
    DocumentFacts read = facts;
    bool titled = false;
    const bool wellFormed = forEachElement(*opf, [&](QXmlStreamReader& reader) {
        // A book may carry several titles (a subtitle, a collection): the first is its own.
        if (isElement(reader, kDublinCore, "title") && !titled) {
            read.Title = elementText(reader);
            titled = true;
        } else if (isElement(reader, kDublinCore, "creator")) {
            // Repeated creators, like repeated subjects below, are gathered into one list text.
            appendListItem(read.Author, elementText(reader));
        } else if (isElement(reader, kDublinCore, "subject")) {
            appendListItem(read.Subject, elementText(reader));
        }
    });
    return wellFormed ? read : facts;
}

} // namespace lw
