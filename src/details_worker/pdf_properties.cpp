/*
 * Reads a PDF's texts and page count through qpdf, working on a duplicate of the caller's
 * descriptor. The Info dictionary is asked first, and the XMP metadata stream then fills only the
 * fields left empty. XMP and page counting each have their own exception handler, so a failure in
 * one keeps what was read before it. A failure outside those two gives no result.
 */
#include "pdf_properties.h"

#include <QXmlStreamReader>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <unistd.h>

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "xml_elements.h"

namespace lw {
namespace {

constexpr std::string_view kRdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr std::string_view kDublinCore = "http://purl.org/dc/elements/1.1/";
constexpr std::string_view kXml = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kAdobePdf = "http://ns.adobe.com/pdf/1.3/";
// Metadata streams hold a few kilobytes; one that inflates beyond this is not read.
constexpr std::size_t kMetadataLimit = std::size_t {8} << 20;

// Collects a stream's decoded bytes and refuses more than the limit.
class LimitedBuffer final : public Pipeline {
public:
    LimitedBuffer() : Pipeline("metadata", nullptr) {}
    void write(unsigned char const* data, size_t len) override
    {
        // Checked before appending, so the buffer itself stays within the limit however far the
        // stream would inflate.
        if (bytes.size() + len > kMetadataLimit)
            throw std::length_error("metadata stream too large");
        bytes.append(reinterpret_cast<const char*>(data), len);
    }
    void finish() override {}
    std::string bytes;
};

std::string infoText(QPDFObjectHandle info, const char* key)
{
    // A missing dictionary, a missing key and a value that is not a string all end as empty text,
    // which is what lets the XMP value step in later.
    if (!info.isDictionary() || !info.hasKey(key))
        return {};
    QPDFObjectHandle value = info.getKey(key);
    return value.isString() ? value.getUTF8Value() : std::string();
}

// The items of the XMP array the reader stands on (rdf:Alt, rdf:Seq, rdf:Bag inside it), the
// default language first for a language alternative.
std::string arrayItems(QXmlStreamReader& reader, bool firstOnly)
{
    std::string items;
    std::string defaultItem;
    // Counts the open elements, starting with the property itself: entering rdf:Alt makes 2, its
    // end 1, and the property's end 0, which stops the loop. An rdf:li is not counted, because
    // elementText is relied on to consume it through its end tag. The atEnd test stops the loop on
    // XML that breaks off.
    int depth = 1;
    while (depth > 0 && !reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::StartElement) {
            if (isElement(reader, kRdf, "li")) {
                const bool isDefault = attributeValue(reader, kXml, "lang") == "x-default";
                const std::string item = elementText(reader);
                if (isDefault && defaultItem.empty())
                    defaultItem = item;
                // With firstOnly, further items are skipped once one with text is held; without
                // it, as for several creators, all are joined.
                if (!firstOnly || items.empty())
                    appendListItem(items, item);
            } else {
                ++depth;
            }
        }
    }
    // The default language wins wherever it stands: "Titel" for de followed by "Title" for
    // x-default gives "Title". Without a default, the first item with text is used.
    return firstOnly && !defaultItem.empty() ? defaultItem : items;
}

PdfProperties xmpFacts(const std::string& xml)
{
    PdfProperties facts;
    // Keywords come in two shapes, as an element or as an attribute of rdf:Description. The
    // attribute is read only while no keywords are held, so a later Description without it cannot
    // wipe them out.
    const bool wellFormed = forEachElement(xml, [&](QXmlStreamReader& reader) {
        if (isElement(reader, kDublinCore, "title"))
            facts.Title = arrayItems(reader, true);
        else if (isElement(reader, kDublinCore, "description"))
            facts.Subject = arrayItems(reader, true);
        else if (isElement(reader, kDublinCore, "creator"))
            facts.Author = arrayItems(reader, false);
        else if (isElement(reader, kAdobePdf, "Keywords"))
            facts.Keywords = elementText(reader);
        else if (isElement(reader, kRdf, "Description") && facts.Keywords.empty())
            facts.Keywords = attributeValue(reader, kAdobePdf, "Keywords");
    });
    // Malformed XML gives up everything gathered so far, not just the part after the error.
    return wellFormed ? facts : PdfProperties();
}

PdfProperties xmpFacts(QPDF& pdf)
{
    QPDFObjectHandle metadata = pdf.getRoot().getKey("/Metadata");
    if (!metadata.isStream())
        return {};
    LimitedBuffer buffer;
    if (!metadata.pipeStreamData(&buffer, nullptr, 0, qpdf_dl_generalized, true))
        return {};
    return xmpFacts(buffer.bytes);
}

void fillMissing(std::string& value, const std::string& fallback)
{
    if (value.empty())
        value = fallback;
}

} // namespace

std::optional<PdfProperties> readPdfProperties(int fileDescriptor)
{
    // The stream made below closes its descriptor with fclose, so it gets a duplicate and the
    // caller's stays open. Both share one file offset, so reading here moves the caller's position
    // too.
    const int copy = ::dup(fileDescriptor);
    if (copy < 0)
        return std::nullopt;
    std::FILE* file = ::fdopen(copy, "rb");
    // A failed fdopen does not take over the descriptor, so the duplicate must be closed by hand.
    if (!file) {
        ::close(copy);
        return std::nullopt;
    }
    std::optional<PdfProperties> read;
    try {
        // Lives only inside this block, so it is gone before the stream it reads from is closed
        // below.
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // Throws for a file that is no PDF and for one that needs a user password.
        pdf.processFile("document", file, false);
        PdfProperties facts;
        QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
        facts.Title = infoText(info, "/Title");
        facts.Subject = infoText(info, "/Subject");
        facts.Author = infoText(info, "/Author");
        facts.Keywords = infoText(info, "/Keywords");
        try {
            const PdfProperties xmp = xmpFacts(pdf);
            fillMissing(facts.Title, xmp.Title);
            fillMissing(facts.Subject, xmp.Subject);
            fillMissing(facts.Author, xmp.Author);
            fillMissing(facts.Keywords, xmp.Keywords);
        } catch (const std::exception&) {
            // Broken metadata costs the values it would have given, not the Info dictionary's.
        }
        // A page tree that cannot be walked leaves PageCount unset and keeps the texts.
        try {
            facts.PageCount = static_cast<std::int64_t>(QPDFPageDocumentHelper(pdf).getAllPages().size());
        } catch (const std::exception&) {
        }
        // Set only at the very end, so an exception further up leaves the result empty.
        read = std::move(facts);
    } catch (const std::exception&) {
    }
    // Closed here, after qpdf is done with it, whether or not it read a PDF.
    std::fclose(file);
    return read;
}

} // namespace lw
