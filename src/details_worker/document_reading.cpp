/*
 * Picks a reader for a document by its first bytes and brings each reader's result into one
 * DocumentFacts. readDocumentFacts reads the first 1024 bytes once and tests them in a fixed
 * order: ZIP, PDF, RTF, compound file. The ZIP and PDF readers get the descriptor itself, while
 * the RTF and compound readers work on bytes taken through DescriptorSource.
 */
#include "document_reading.h"

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "details/document/document_summary.h"
#include "package_formats.h"
#include "pdf_properties.h"
#include "platform/byte_source.h"
#include "rtf_info.h"

namespace lw {
namespace {

// The information group stands at the head of an RTF file, before its text: this much of the
// file is searched for it.
constexpr std::size_t kRtfHeadBytes = std::size_t {1} << 20;
// A PDF's header may follow some bytes of another kind; readers look this far for it.
constexpr std::size_t kPdfHeaderWindow = 1024;

// Borrows the descriptor and does not close it. The size is taken once; if fstat fails it stays 0,
// and every read then returns 0 bytes.
class DescriptorSource final : public ByteSource {
public:
    explicit DescriptorSource(int fileDescriptor) : fd_(fileDescriptor)
    {
        struct stat facts {};
        if (::fstat(fd_, &facts) == 0 && facts.st_size > 0)
            size_ = static_cast<std::uint64_t>(facts.st_size);
    }
    std::uint64_t size() const override { return size_; }
    std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) const override
    {
        if (offset >= size_)
            return 0;
        // pread leaves the descriptor's own file position alone. An error counts as 0 bytes, and a
        // short read is passed on as it is.
        const ssize_t got = ::pread(fd_, buffer, count, static_cast<off_t>(offset));
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }

private:
    int fd_;
    std::uint64_t size_ = 0;
};

std::string head(const ByteSource& file, std::size_t count)
{
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(count, file.size())), '\0');
    // Cuts the string to what was really read, so no padding NULs reach the signature tests.
    bytes.resize(file.readAt(0, bytes.data(), bytes.size()));
    return bytes;
}

bool startsWith(const std::string& bytes, std::string_view magic)
{
    return bytes.compare(0, magic.size(), magic) == 0;
}

std::optional<DocumentFacts> readPackage(int fileDescriptor)
{
    const ZipPackage package(fileDescriptor);
    if (!package.isOpen())
        return std::nullopt;
    // The first reader that returns facts wins; Office Open XML is tried only after the other two
    // decline.
    if (auto facts = readOpenDocument(package))
        return facts;
    if (auto facts = readEpub(package))
        return facts;
    return readOfficeOpenXml(package);
}

std::optional<DocumentFacts> readCompoundDocument(const ByteSource& file)
{
    const DocumentSummary summary = readDocumentSummary(file);
    if (summary.Status != DocReadStatus::Read)
        return std::nullopt;
    DocumentFacts facts {"doc", summary.Title, summary.Subject, summary.Author, summary.Keywords, std::nullopt};
    // A count of 0 or less leaves PageCount without a value.
    if (summary.PageCount > 0)
        facts.PageCount = summary.PageCount;
    return facts;
}

} // namespace

std::optional<DocumentFacts> readDocumentFacts(int fileDescriptor)
{
    const DescriptorSource file(fileDescriptor);
    const std::string start = head(file, kPdfHeaderWindow);
    if (startsWith(start, "PK\x03\x04"))
        return readPackage(fileDescriptor);
    // Searched anywhere in the window, unlike the other signatures, which must stand at offset 0.
    // The ZIP test comes first, so a package with "%PDF-" among its first bytes still goes to
    // readPackage.
    if (start.find("%PDF-") != std::string::npos) {
        std::optional<PdfProperties> pdf = readPdfProperties(fileDescriptor);
        if (!pdf)
            return std::nullopt;
        return DocumentFacts {"pdf", std::move(pdf->Title), std::move(pdf->Subject), std::move(pdf->Author),
                              std::move(pdf->Keywords), pdf->PageCount};
    }
    if (startsWith(start, "{\\rtf"))
        return readRtfInfo(head(file, kRtfHeadBytes));
    if (startsWith(start, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return readCompoundDocument(file);
    return std::nullopt;
}

} // namespace lw
