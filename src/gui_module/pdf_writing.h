#pragma once

#include <string>

#include "gui_module/gui_entries.h"

namespace lw {

// The module's side of --pdf: lays out a prepared run into the PDF file `path` without a
// window; `error` receives why a PDF could not be made.
PdfRunEnd writePdfListing(ListingRun& run, const std::string& path, std::optional<PaperSize> paper, RunHost& host, std::string& error);

// The module's side of a library listing's --pdf (GuiEntries::writePiecesPdf).
PdfRunEnd writePiecesPdfFile(ListingRun& run, const std::string& path, std::optional<PaperSize> paper, RunHost& host,
                             const std::function<void(ListingWriter& pages)>& write, std::string& error);

} // namespace lw
