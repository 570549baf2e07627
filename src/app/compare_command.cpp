#include "app/compare_command.h"

#include <cstdio>

#include "app/terminal_host.h"
#include "compare/catalogue_reader.h"
#include "compare/compare_report.h"
#include "compare/compare_run.h"
#include "listing/status_texts.h"
#include "platform/text_layout.h"

namespace lw {
namespace {

constexpr int kExitDiffers = 1;
constexpr int kExitTrouble = 2;

} // namespace

int runCompareCommand(const CommandLineRequest& request)
{
    // The folder is listed as the catalogue was: options of its own would compare unlike with unlike.
    if (!request.optionChanges.empty() || request.useSettings || !request.pdfFile.empty()) {
        TerminalHost::complain("--compare lists with the catalogue's own options: give only the catalogue, a folder and "
                               "-o (see listwright --help)");
        return kExitTrouble;
    }
    TerminalHost host(!request.quiet);
    try {
        const Comparison comparison = compareWithCatalogue(request.compareCatalogue, request.folder, LocaleInfo::fromSystem(), host);
        host.finishProgress();
        if (comparison.cancelled) {
            TerminalHost::complain(std::string(trimBlanks(status_text::kExportCanceled)));
            return host.cancelledExitStatus();
        }
        if (request.outputFile.empty()) {
            std::fputs(compareReportText(comparison).c_str(), stdout);
            std::fflush(stdout);
        } else {
            OutputFile out(request.outputFile);
            if (exportFormatFor(request) == ExportFormat::Json)
                writeCompareReportJson(out, comparison);
            else
                out.write(compareReportText(comparison));
            out.close();
        }
        // What could not be read shows as removed: such a report cannot say "same".
        if (comparison.readErrors > 0) {
            TerminalHost::complain("some folders or files could not be read: the comparison is incomplete");
            return kExitTrouble;
        }
        return differs(comparison) ? kExitDiffers : 0;
    } catch (const CatalogueError& error) {
        host.finishProgress();
        TerminalHost::complain(request.compareCatalogue + ": " + error.what());
    } catch (const OutputError& error) {
        host.finishProgress();
        TerminalHost::complain(error.what());
    }
    return kExitTrouble;
}

} // namespace lw
