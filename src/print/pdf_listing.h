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


// Lays out a prepared run into the PDF file `path`. The pages go to a temporary file
// beside it that replaces `path` only when the listing is complete, so a failed or
// cancelled run leaves no file that looks finished. Throws PdfOutputError.
PrintOutcome writeListingPdf(ListingRun& run, const std::string& path, const QPageSize& paper, RunHost& host,
                             TypeNameLookup typeNames = {}, DetailSource details = {});

} // namespace lw
