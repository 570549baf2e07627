#pragma once

#include <string>

#include "gui_module/gui_entries.h"

namespace lw {

// The module's side of --pdf: lays out a prepared run into the PDF file `path` without a
// window, its messages in the command line's `translation`; `error` receives why a PDF could
// not be made.
PdfRunEnd writePdfListing(ListingRun& run, const std::string& path, std::optional<PaperSize> paper, RunHost& host,
                          ShownTextTranslation translation, std::string& error);

} // namespace lw
