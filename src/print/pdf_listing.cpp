/*
 * Writes a run into a PDF by joining three stages: a layout function draws on a PageRecorder, each
 * recorded page is handed to a PdfPageThread, and that thread writes to the descriptor of a
 * StagedOutput. The two public functions differ just in the layout they pass to writePdfPages.
 */
#include "print/pdf_listing.h"

#include "platform/staged_output.h"
#include "print/page_recorder.h"
#include "print/pdf_page_thread.h"

namespace lw {
namespace {

// Lays pages out through `layOut` onto a recorder whose pages a thread of their own writes
// into the PDF file, each as it is made.
PrintOutcome writePdfPages(ListingRun& run, const std::string& path, const QPageSize& paper, RunHost& host,
                           const std::function<PrintOutcome(Canvas& canvas)>& layOut)
{
    try {
        StagedOutput output(path, Replacement::WhenComplete, [&host] { return host.cancelRequested(); });
        if (!output.isOpen())
            return PrintOutcome::Cancelled;
        run.OutputFiles = output.files();
        const bool landscape = run.Options.Orientation == PageOrientation::Landscape;
        // Declared after the output so that it is destroyed first: its destructor joins the
        // thread, which may still be writing to the output's descriptor.
        PdfPageThread pages(output.fd(), paper, landscape);
        PageRecorder canvas(PdfPageSink::sheetMetrics(paper, landscape), [&](RecordedPage&& page) {
            // The exception leaves through the layout function, which ends the layout at this
            // page.
            if (!pages.add(std::move(page)))
                throw PdfOutputError(output.shownPath() + ": " + pages.error());
        });
        const PrintOutcome outcome = layOut(canvas);
        if (outcome == PrintOutcome::Cancelled)
            return outcome;
        // The order matters: the last page is handed on, then the thread is waited for and its
        // error checked, and only then does the output get committed.
        canvas.finish();
        if (const std::string error = pages.finish(); !error.empty())
            throw PdfOutputError(output.shownPath() + ": " + error);
        output.commit();
        return outcome;
    } catch (const StagedOutputError& failure) {
        throw PdfOutputError(failure.what());
    }
}

} // namespace

PrintOutcome writeListingPdf(ListingRun& run, const std::string& path, const QPageSize& paper, RunHost& host, TypeNameLookup typeNames,
                             DetailSource details)
{
    return writePdfPages(run, path, paper, host, [&](Canvas& canvas) {
        return layOutListing(run, canvas, host, std::move(typeNames), std::move(details));
    });
}

PrintOutcome writePiecesPdf(ListingRun& run, const std::string& path, const QPageSize& paper, RunHost& host,
                            const std::function<void(ListingWriter& pages)>& write)
{
    return writePdfPages(run, path, paper, host, [&](Canvas& canvas) {
        layOutPieces(run, canvas, write);
        return PrintOutcome::Completed;
    });
}

} // namespace lw
