#include "gui_module/pdf_writing.h"

#include <QGuiApplication>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/type_names.h"
#include "print/paper_choice.h"
#include "print/pdf_listing.h"
#include "ui/printing/system_paper.h"

namespace lw {

namespace {

// Makes the PDF with what `writePages` lays out on the paper chosen, inside the GUI
// application that fonts need, though nothing is shown.
PdfRunEnd writePdfFile(std::optional<PaperSize> paper, RunHost& host, std::string& error,
                       const std::function<PrintOutcome(const QPageSize& sheet)>& writePages)
{
    // Without a platform chosen, the offscreen one serves where there is no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#if defined(__GLIBC__)
    // The PDF writer builds and compresses every page in buffers larger than glibc's
    // default mmap threshold, so each page would map, fault in and unmap them afresh: a
    // third of the run's time. Keeping them in the heap reuses the same memory page after page.
    ::mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    ::mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
    static int argc = 1;
    static char name[] = "listwright";
    static char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);

    try {
        // Ctrl-C is heard while the print system is asked for its paper, too.
        const std::optional<QPageSize> sheet =
            paper ? pageSizeOf(*paper) : systemPaperUnlessStopped([&host] { return host.cancelRequested(); });
        if (!sheet)
            return PdfRunEnd::Cancelled;
        return writePages(*sheet) == PrintOutcome::Cancelled ? PdfRunEnd::Cancelled : PdfRunEnd::Written;
    } catch (const PdfOutputError& failure) {
        error = failure.what();
        return PdfRunEnd::Failed;
    }
}

} // namespace

PdfRunEnd writePdfListing(ListingRun& run, const std::string& path, std::optional<PaperSize> paper, RunHost& host, std::string& error)
{
    return writePdfFile(paper, host, error, [&](const QPageSize& sheet) {
        return writeListingPdf(run, path, sheet, host, typeNameFor, printDetails(run));
    });
}

PdfRunEnd writePiecesPdfFile(ListingRun& run, const std::string& path, std::optional<PaperSize> paper, RunHost& host,
                             const std::function<void(ListingWriter& pages)>& write, std::string& error)
{
    return writePdfFile(paper, host, error, [&](const QPageSize& sheet) { return writePiecesPdf(run, path, sheet, host, write); });
}

} // namespace lw
