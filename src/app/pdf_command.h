#pragma once

#include "app/command_line_options.h"
#include "app/terminal_host.h"

namespace lw {

// Lays out a prepared run into the request's PDF file without a window, through the module
// (app/gui_module_loader.h). Returns the exit status: 0 done, 1 the module could not be loaded, 2
// the file could not be written, 130 cancelled with Ctrl-C (143 by SIGTERM, 129 by SIGHUP).
int runPdfListing(const CommandLineRequest& request, ListingRun& run, TerminalHost& host);

} // namespace lw
