#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "gui_build_identity.h"
#include "listing/listing_run.h"
#include "listing/listing_writer.h"
#include "listing/run_host.h"
#include "platform/shown_text.h"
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
// The version and a SHA-256 over the headers whose structures cross this seam, made by the
// build whenever one of them changes.
inline constexpr char kGuiBuildIdentity[] = LISTWRIGHT_GUI_BUILD_IDENTITY;
// Room for it in the table, its end included.
inline constexpr std::size_t kGuiBuildIdentitySize = 80;
static_assert(sizeof(kGuiBuildIdentity) <= kGuiBuildIdentitySize);

// The sizes of the structures handed over, compared once the identities match: the same
// headers built with other settings can still lay them out otherwise.
struct GuiSeamSizes {
    std::uint32_t listingRun = sizeof(ListingRun);
    std::uint32_t listingOptions = sizeof(ListingOptions);
    std::uint32_t localeInfo = sizeof(LocaleInfo);
    std::uint32_t paperSize = sizeof(PaperSize);
    std::uint32_t runHost = sizeof(RunHost);

    bool operator==(const GuiSeamSizes&) const = default;
};

// How a PDF run through the module ended: written, cancelled by the host, or failed with
// the message handed back.
enum class PdfRunEnd { Written, Cancelled, Failed };

struct GuiEntries {
    // kGuiBuildIdentity of the module's build. First and held in the table itself, so that
    // the identity of a module of any build can be read without trusting its layout.
    char buildIdentity[kGuiBuildIdentitySize];
    GuiSeamSizes seamSizes;

    // Runs the main window until it closes: the exit status. `argc` and `argv` are the
    // process's arguments, which Qt keeps and takes its own options out of; `helpFile` is the
    // manual that Help > Contents opens; `translationsFolder` holds the window's translations
    // (empty when there are none).
    int (*runMainWindow)(int& argc, char** argv, const std::string& helpFile, const std::string& translationsFolder);

    // Lays out a prepared run into the PDF file `path` on `paper`, or on the system's paper
    // when none is given, with the host's progress and cancel. `error` receives the reason a
    // PDF could not be made.
    PdfRunEnd (*writePdf)(ListingRun& run, const std::string& path, std::optional<PaperSize> paper, RunHost& host,
                          std::string& error);

    // The same for a listing that comes from no folder walk (the library's): `write` hands
    // its pieces, from its start to its totals, to the page writer it is given.
    PdfRunEnd (*writePiecesPdf)(ListingRun& run, const std::string& path, std::optional<PaperSize> paper, RunHost& host,
                                const std::function<void(ListingWriter& pages)>& write, std::string& error);

    // Makes `translation` the one the module's own copy of the layers says its messages in:
    // the command line hands its own on before a PDF run (the window takes the translations
    // installed in its application).
    void (*useShownTextTranslation)(ShownTextTranslation translation);
};

} // namespace lw
