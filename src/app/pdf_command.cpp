#include "app/pdf_command.h"

#include <QGuiApplication>
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "listing/status_texts.h"
#include "platform/type_names.h"
#include "print/pdf_listing.h"

namespace lw {

int runPdfListing(const CommandLineRequest& request, ListingRun& run, TerminalHost& host)
{
    // Fonts need a GUI application, though nothing is shown: without a platform chosen,
    // the offscreen one serves where there is no display.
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
        const PrintOutcome outcome = writeListingPdf(run, request.pdfFile, request.paper, host, typeNameFor, printDetails(run));
        host.finishProgress();
        if (outcome == PrintOutcome::Cancelled) {
            std::fprintf(stderr, "%s\n", status_text::kPrintingCanceled);
            return host.cancelledExitStatus();
        }
        // The failures were reported as they came; the listing lacks what they concern.
        if (run.ReadErrors > 0)
            return 1;
    } catch (const PdfOutputError& error) {
        host.finishProgress();
        std::fprintf(stderr, "listwright: %s\n", error.what());
        return 1;
    }
    return 0;
}

} // namespace lw
