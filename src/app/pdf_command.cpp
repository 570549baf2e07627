#include "app/pdf_command.h"

#include <cstdio>
#include <string>

#include "app/gui_module_loader.h"
#include "app/pdf_compression.h"
#include "listing/status_texts.h"
#include "platform/shown_text.h"
#include "platform/text_layout.h"

namespace lw {

namespace {

// The exit status of a PDF run through the module, after a message for one that failed.
int pdfRunStatus(PdfRunEnd end, const std::string& error, ListingRun& run, TerminalHost& host)
{
    host.finishProgress();
    switch (end) {
    case PdfRunEnd::Cancelled:
        return host.endCancelled();
    case PdfRunEnd::Failed:
        // As for every output the command line writes: 2, never to be taken for a complete
        // listing with unreadable folders (1).
        TerminalHost::complain(error);
        return 2;
    case PdfRunEnd::Written:
        break;
    }
    return host.readFailureExitStatus(run);
}

} // namespace

int runPdfListing(const CommandLineRequest& request, ListingRun& run, TerminalHost& host)
{
    host.setCancelledMessage(status_text::kPrintingCanceled);
    // The PDF is drawn with Qt Gui, in the module.
    const GuiEntries* gui = loadGuiModule();
    if (!gui)
        return 1;
    gui->useShownTextTranslation(shownTextTranslation());
    compressPdfFaster();
    std::string error;
    const PdfRunEnd end = gui->writePdf(run, request.pdfFile, request.paper, host, error);
    return pdfRunStatus(end, error, run, host);
}

int runPiecesPdf(const CommandLineRequest& request, ListingRun& run, TerminalHost& host,
                 const std::function<void(ListingWriter& pages)>& write)
{
    host.setCancelledMessage(status_text::kPrintingCanceled);
    const GuiEntries* gui = loadGuiModule();
    if (!gui)
        return 2;
    gui->useShownTextTranslation(shownTextTranslation());
    compressPdfFaster();
    std::string error;
    const PdfRunEnd end = gui->writePiecesPdf(run, request.pdfFile, request.paper, host, write, error);
    return pdfRunStatus(end, error, run, host);
}

} // namespace lw
