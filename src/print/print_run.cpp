/*
 * Both ways of printing reset the run's counters first and then build a page writer over the
 * canvas; they differ in what feeds it, a scan driver or the caller's function.
 */
#include "print/print_run.h"

#include "details/detail_lines.h"
#include "listing/status_texts.h"
#include "print/listing_page_writer.h"
#include "scan/scan_driver.h"

namespace lw {

// The returned function holds `run` by reference, so the run must outlive it; options and locale
// are read at each call.
DetailSource printDetails(const ListingRun& run)
{
    prepareDetailReading(run.Options);
    return [&run](const DetailFile& file, const FileRecord& record) {
        return BuildDetailLines(file.folderDescriptor, record.LongName, OutputKind::Print, run.Options, run.Locale,
                                file.stopRequested);
    };
}

namespace {

// Clears what an earlier use of the same run left behind, so shading and page numbers start from
// zero.
void startPrintedRun(ListingRun& run)
{
    run.Kind = OutputKind::Print;
    run.ShadeCount = 0;
    run.PageNumber = 0;
}

} // namespace

void layOutPieces(ListingRun& run, Canvas& canvas, const std::function<void(ListingWriter& pages)>& write)
{
    startPrintedRun(run);
    ListingPageWriter writer(canvas, run);
    write(writer);
}

PrintOutcome layOutListing(ListingRun& run, Canvas& canvas, RunHost& host, TypeNameLookup typeNames, DetailSource details)
{
    startPrintedRun(run);
    ListingPageWriter writer(canvas, run);
    host.setStatus(status_text::kProcessingDirectory + run.StartFolder);
    host.offerCancel(true);
    ScanDriver driver(run, writer, host, writer.typeNamesFittedBy(std::move(typeNames)), std::move(details));
    try {
        driver.run();
    } catch (...) {
        // Withdraws the cancel offer only when the scan throws; after a normal return, cancelled
        // or not, the caller ends the status.
        host.offerCancel(false);
        throw;
    }
    return run.Cancelled ? PrintOutcome::Cancelled : PrintOutcome::Completed;
}

} // namespace lw
