/*
 * Turns an opened ZIP package into document facts by following the package's own relationships.
 * The root relationships name the main, core and extended parts, the main part's content type
 * decides the format, and the two property parts then fill in the rest. Without a main part or a
 * recognised type there is no result at all, while an absent or malformed property part only
 * leaves its own fields unset. The format has to be known before the page count is read, because
 * it selects the element that holds the count.
 */
#include "package_formats.h"

#include <QXmlStreamReader>
#include <string_view>

#include "xml_elements.h"

namespace lw {
namespace {

constexpr std::string_view kRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view kContentTypes = "http://schemas.openxmlformats.org/package/2006/content-types";
constexpr std::string_view kCoreProperties = "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
constexpr std::string_view kDublinCore = "http://purl.org/dc/elements/1.1/";
constexpr std::string_view kExtendedProperties =
    "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";
constexpr std::string_view kStrictExtendedProperties = "http://purl.oclc.org/ooxml/officeDocument/extendedProperties";

bool endsWith(std::string_view text, std::string_view end)
{
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the ending.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Part names are written from the package root, with or without the leading slash.
std::string partName(std::string target)
{
    while (!target.empty() && target.front() == '/')
        target.erase(0, 1);
    return target;
}

struct PackageParts {
    std::string Main;
    std::string Core;
    std::string App;
};

// Core and App may stay empty, which the caller answers with the customary part names; only Main
// is required. Should a relationship type occur twice, the later one wins.
std::optional<PackageParts> rootRelationships(const ZipPackage& package)
{
    const std::optional<std::string> rels = package.member("_rels/.rels", kMetadataPartLimit);
    if (!rels)
        return std::nullopt;
    PackageParts parts;
    const bool wellFormed = forEachElement(*rels, [&](QXmlStreamReader& reader) {
        if (!isElement(reader, kRelationships, "Relationship"))
            return;
        const std::string type = attributeValue(reader, "", "Type");
        const std::string target = partName(attributeValue(reader, "", "Target"));
        // Transitional and strict documents name the relationships under different roots.
        if (endsWith(type, "/officeDocument"))
            parts.Main = target;
        else if (endsWith(type, "/metadata/core-properties"))
            parts.Core = target;
        else if (endsWith(type, "/extended-properties"))
            parts.App = target;
    });
    if (!wellFormed || parts.Main.empty())
        return std::nullopt;
    return parts;
}

// "docx", "xlsx" or "pptx" from the content type of the main part; empty for another kind.
std::string formatOf(const ZipPackage& package, const std::string& mainPart)
{
    const std::optional<std::string> types = package.member("[Content_Types].xml", kMetadataPartLimit);
    if (!types)
        return {};
    // "word/document.xml" gives "xml"; a name without a dot gives an empty extension. It is
    // compared with the Default entries exactly, case included.
    const std::size_t dot = mainPart.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : mainPart.substr(dot + 1);
    std::string byOverride;
    std::string byDefault;
    // Override entries may carry a leading slash that the stored main part has already lost, so
    // partName brings both to one form: "/word/document.xml" then matches "word/document.xml".
    const bool wellFormed = forEachElement(*types, [&](QXmlStreamReader& reader) {
        if (isElement(reader, kContentTypes, "Override") && partName(attributeValue(reader, "", "PartName")) == mainPart)
            byOverride = attributeValue(reader, "", "ContentType");
        else if (isElement(reader, kContentTypes, "Default") && attributeValue(reader, "", "Extension") == extension)
            byDefault = attributeValue(reader, "", "ContentType");
    });
    if (!wellFormed)
        return {};
    // Both candidates are collected before choosing, so an Override for the exact part beats the
    // Default for its extension in whichever order the file lists them.
    const std::string type = byOverride.empty() ? byDefault : byOverride;
    // A substring is enough here, so a template's type, which ends in
    // "wordprocessingml.template.main+xml", counts as "docx" just as a document's does.
    if (type.find("wordprocessingml") != std::string::npos)
        return "docx";
    if (type.find("spreadsheetml") != std::string::npos)
        return "xlsx";
    if (type.find("presentationml") != std::string::npos)
        return "pptx";
    return {};
}

void readCore(const std::string& xml, DocumentFacts& facts)
{
    // Values gather in a scratch object and are copied only after the whole part has parsed, so
    // XML that breaks off halfway changes nothing. Only the four texts are copied, because the
    // scratch object's empty Format must not replace the one already found.
    DocumentFacts read;
    const bool wellFormed = forEachElement(xml, [&](QXmlStreamReader& reader) {
        if (isElement(reader, kDublinCore, "title"))
            read.Title = elementText(reader);
        else if (isElement(reader, kDublinCore, "subject"))
            read.Subject = elementText(reader);
        else if (isElement(reader, kDublinCore, "creator"))
            read.Author = elementText(reader);
        else if (isElement(reader, kCoreProperties, "keywords"))
            read.Keywords = elementText(reader);
    });
    if (!wellFormed)
        return;
    facts.Title = read.Title;
    facts.Subject = read.Subject;
    facts.Author = read.Author;
    facts.Keywords = read.Keywords;
}

// Word's pages and PowerPoint's slides, as the application last counted them.
void readPageCount(const std::string& xml, DocumentFacts& facts)
{
    // A workbook has no count to look for, so an "xlsx" leaves with PageCount unset.
    const char* counted = facts.Format == "docx" ? "Pages" : facts.Format == "pptx" ? "Slides" : nullptr;
    if (!counted)
        return;
    std::optional<std::int64_t> pages;
    const bool wellFormed = forEachElement(xml, [&](QXmlStreamReader& reader) {
        if (isElement(reader, kExtendedProperties, counted) || isElement(reader, kStrictExtendedProperties, counted)) {
            bool isNumber = false;
            // Surrounding spaces are accepted, so " 12 " gives 12, while "abc" or "-1" is ignored
            // and leaves the count as it was.
            const qlonglong value = reader.readElementText().trimmed().toLongLong(&isNumber);
            if (isNumber && value >= 0)
                pages = value;
        }
    });
    if (wellFormed)
        facts.PageCount = pages;
}

} // namespace

std::optional<DocumentFacts> readOfficeOpenXml(const ZipPackage& package)
{
    const std::optional<PackageParts> parts = rootRelationships(package);
    if (!parts)
        return std::nullopt;
    DocumentFacts facts;
    facts.Format = formatOf(package, parts->Main);
    if (facts.Format.empty())
        return std::nullopt;
    // The relationship's target goes first; the fixed name is tried only when no relationship
    // named the part.
    if (const auto core = package.member(parts->Core.empty() ? "docProps/core.xml" : parts->Core, kMetadataPartLimit))
        readCore(*core, facts);
    if (const auto app = package.member(parts->App.empty() ? "docProps/app.xml" : parts->App, kMetadataPartLimit))
        readPageCount(*app, facts);
    return facts;
}

} // namespace lw
