#pragma once

#include <stdexcept>
#include <string>

#include "print/pdf_page_sink.h"
#include "print/print_run.h"

namespace lw {

// A PDF that could not be made, with the system's description of why.
class PdfOutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Lays out a prepared run into the PDF file `path`, each page written as it is made. A
// regular file gets a new file that takes its place only when the listing is complete, so
// a failed or cancelled run leaves no file that looks finished; "-", FIFOs and devices are
// written straight through (platform/staged_output.h). Throws PdfOutputError, at the page
// that could not be written.
PrintOutcome writeListingPdf(ListingRun& run, const std::string& path, const QPageSize& paper, RunHost& host,
                             TypeNameLookup typeNames = {}, DetailSource details = {});

// The same for pieces that do not come from a folder walk (print_run.h, layOutPieces).
// Throws PdfOutputError as writeListingPdf does; a host's cancel before the file is opened
// gives Cancelled.
PrintOutcome writePiecesPdf(ListingRun& run, const std::string& path, const QPageSize& paper, RunHost& host,
                            const std::function<void(ListingWriter& pages)>& write);

} // namespace lw
