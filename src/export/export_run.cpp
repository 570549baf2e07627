#include "export/export_run.h"

#include "details/detail_lines.h"
#include "export/comma_delimited_writer.h"
#include "export/html_writer.h"
#include "export/text_writer.h"
#include "listing/scan_driver.h"

namespace lw {

std::unique_ptr<ListingWriter> makeExportWriter(ExportFormat format, OutputFile& out)
{
    switch (format) {
    case ExportFormat::Text:
        return std::make_unique<TextWriter>(out);
    case ExportFormat::CommaDelimited:
        return std::make_unique<CommaDelimitedWriter>(out);
    case ExportFormat::Html:
        return std::make_unique<HtmlWriter>(out);
    }
    return std::make_unique<TextWriter>(out);
}

DetailSource exportDetails(const ListingRun& run)
{
    return [&run](const std::string& folder, const FileRecord& record) {
        return BuildDetailLines(folder, record.LongName, OutputKind::Export, run.Options, run.Locale);
    };
}

ExportOutcome runExport(ListingRun& run, const std::string& outputPath, RunHost& host, TypeNameLookup typeNames,
                        DetailSource details)
{
    const ListingOptions& o = run.Options;
    run.Kind = OutputKind::Export;
    run.TableTag = o.TableBorders ? "<TABLE CELLPADDING=3 BORDER=0 WIDTH=\"95%\">" : "<TABLE CELLSPACING=3 BORDER=0 WIDTH=\"95%\">";
    run.CSVNoTotals = o.CSVNoTotals;
    run.FullPathCombined = o.CSVFullPath && o.CSVFullPathOption == 1;
    run.FullPathSeparate = o.CSVFullPath && o.CSVFullPathOption != 1;
    run.ShadeCount = 0;

    OutputFile out(outputPath);
    const auto writer = makeExportWriter(run.Format, out);
    host.setStatus(0, " Processing directory " + run.StartFolder);
    host.setStatus(1, " Cancel");

    ScanDriver driver(run, *writer, host, std::move(typeNames), std::move(details));
    try {
        driver.run();
    } catch (...) {
        host.setStatus(1, "");
        throw;
    }
    host.setStatus(0, run.Cancelled ? " Export canceled" : "");
    host.setStatus(1, "");
    out.close();
    return run.Cancelled ? ExportOutcome::Cancelled : ExportOutcome::Completed;
}

} // namespace lw
