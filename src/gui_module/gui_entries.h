#pragma once

#include <optional>
#include <string>

#include "listing/listing_run.h"
#include "listing/run_host.h"
#include "print/paper_size.h"

namespace lw {

// The seam between the executable and its module, listwright-gui.so: the window and the PDF
// output, which need Qt Gui, Widgets and PrintSupport, while the command line's text export
// needs Qt Core only. The executable loads the module only when a window or a PDF is asked
// for (app/gui_module_loader.h) and reaches it through this table alone; the module holds
// its own copy of the layers below it and needs nothing of the executable. Both are built
// together: the objects handed over are the executable's, used by the same compiler's layout.

inline constexpr char kGuiModuleFile[] = "listwright-gui.so";
// The one symbol the module exports: a GuiEntries.
inline constexpr char kGuiEntriesSymbol[] = "listwright_gui_entries";
// Raised whenever the table or what its functions take changes.
inline constexpr int kGuiEntriesRevision = 2;

// How a PDF run through the module ended: written, cancelled by the host, or failed with
// the message handed back.
enum class PdfRunEnd { Written, Cancelled, Failed };

struct GuiEntries {
    int revision;        // kGuiEntriesRevision of the module's build
    const char* version; // LISTWRIGHT_VERSION of the module's build

    // Runs the main window until it closes: the exit status. `argc` and `argv` are the
    // process's arguments, which Qt keeps and takes its own options out of; `helpFile` is the
    // manual that Help > Contents opens.
    int (*runMainWindow)(int& argc, char** argv, const std::string& helpFile);

    // Lays out a prepared run into the PDF file `path` on `paper`, or on the system's paper
    // when none is given, with the host's progress and cancel. `error` receives the reason a
    // PDF could not be made.
    PdfRunEnd (*writePdf)(ListingRun& run, const std::string& path, std::optional<PaperSize> paper, RunHost& host,
                          std::string& error);
};

} // namespace lw
