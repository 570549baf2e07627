#include "export/export_run.h"

#include "details/detail_lines.h"
#include "export/comma_delimited_writer.h"
#include "export/html_writer.h"
#include "export/json_writer.h"
#include "export/text_writer.h"
#include "listing/status_texts.h"
#include "scan/scan_driver.h"

namespace lw {

std::unique_ptr<ListingWriter> makeExportWriter(ExportFormat format, OutputFile& out, const ListingOptions& options)
{
    switch (format) {
    case ExportFormat::Text:
        return std::make_unique<TextWriter>(out);
    case ExportFormat::CommaDelimited:
        return std::make_unique<CommaDelimitedWriter>(out, CommaDelimitedSettings::from(options));
    case ExportFormat::Html:
        return std::make_unique<HtmlWriter>(out, HtmlSettings::from(options));
    case ExportFormat::Json:
        return std::make_unique<JsonWriter>(out);
    }
    return std::make_unique<TextWriter>(out);
}

DetailSource exportDetails(const ListingRun& run)
{
    prepareDetailReading(run.Options);
    return [&run](const DetailFile& file, const FileRecord& record) {
        return BuildDetailLines(file.folderDescriptor, record.LongName, OutputKind::Export, run.Options, run.Locale,
                                file.stopRequested);
    };
}

ExportOutcome runExport(ListingRun& run, const std::string& outputPath, RunHost& host, TypeNameLookup typeNames,
                        DetailSource details, Replacement replacement)
{
    run.Kind = OutputKind::Export;
    run.ShadeCount = 0;

    // Cancel is offered from the start: the target can keep the export waiting as soon as
    // it is opened, a FIFO for its reader. The window goes on handling its events meanwhile.
    host.setStatus(status_text::kProcessingDirectory + run.StartFolder);
    host.offerCancel(true);
    const auto cancelled = [&run, &host] {
        host.handlePendingInput();
        if (host.cancelRequested())
            run.Cancelled = true;
        return run.Cancelled;
    };
    const auto endCancelled = [&run, &host] {
        run.Cancelled = true;
        host.setStatus(status_text::kExportCanceled);
        host.offerCancel(false);
        return ExportOutcome::Cancelled;
    };
    try {
        OutputFile out(outputPath, cancelled, replacement);
        // Cancelled while the opening waited (a FIFO without a reader): nothing was written.
        if (!out.isOpen())
            return endCancelled();
        run.OutputFiles = out.files();
        const auto writer = makeExportWriter(run.Format, out, run.Options);
        ScanDriver driver(run, *writer, host, std::move(typeNames), std::move(details));
        driver.run();
        if (run.Cancelled) {
            out.closeUnfinished();
            return endCancelled();
        }
        out.close();
        // A stop while the last bytes waited for the reader leaves the file without them.
        if (run.Cancelled || out.abandoned())
            return endCancelled();
    } catch (...) {
        host.offerCancel(false);
        throw;
    }
    host.setStatus("");
    host.offerCancel(false);
    return ExportOutcome::Completed;
}

} // namespace lw
