#pragma once

#include <functional>

#include "app/command_line_options.h"
#include "app/terminal_host.h"
#include "listing/listing_writer.h"

namespace lw {

// Lays out a prepared run into the request's PDF file without a window, through the module
// (app/gui_module_loader.h). Returns the exit status: 0 done, 1 the module could not be loaded, 2
// the file could not be written, 130 cancelled with Ctrl-C (143 by SIGTERM, 129 by SIGHUP).
int runPdfListing(const CommandLineRequest& request, ListingRun& run, TerminalHost& host);

// The same for a listing that comes from no folder walk (the library's): `write` hands its
// pieces to the page writer. A module that cannot be loaded gives 2 here, as any other
// trouble of the library's commands does.
int runPiecesPdf(const CommandLineRequest& request, ListingRun& run, TerminalHost& host,
                 const std::function<void(ListingWriter& pages)>& write);

} // namespace lw
