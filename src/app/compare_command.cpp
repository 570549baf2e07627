#include "app/compare_command.h"

#include <cstdio>

#include "app/quiet_messages.h"
#include "app/terminal_host.h"
#include "compare/catalogue_reader.h"
#include "compare/compare_report.h"
#include "compare/compare_run.h"
#include "export/output_file.h"
#include "listing/status_texts.h"

namespace lw {
namespace {

constexpr int kExitDiffers = 1;
constexpr int kExitTrouble = 2;

} // namespace

int runCompareCommand(const CommandLineRequest& request)
{
    // The folder is listed as the catalogue was: options of its own would compare unlike with
    // unlike. Exclude masks are the one exception: they leave entries out of both sides.
    CompareChoices choices;
    choices.contentOnly = request.compareContentOnly;
    choices.ignoreAdded = request.compareIgnoreAdded;
    bool othersGiven = request.useSettings || !request.pdfFile.empty();
    for (const auto& [option, value] : request.optionChanges) {
        if (std::string_view(option->flag) == "--exclude")
            choices.excludeMasks += (choices.excludeMasks.empty() ? "" : ";") + value;
        else
            othersGiven = true;
    }
    if (othersGiven) {
        TerminalHost::complain("--compare lists with the catalogue's own options: give only the catalogue, a folder, "
                               "-o, --exclude, --content-only and --ignore-added (see listwright --help)");
        return kExitTrouble;
    }
    if (request.quiet)
        keepOnlyQtErrors();
    TerminalHost host(!request.quiet);
    try {
        const Comparison comparison = compareWithCatalogue(request.compareCatalogue, request.folder, choices,
                                                           LocaleInfo::fromSystem(), host);
        host.finishProgress();
        if (comparison.cancelled) {
            std::fprintf(stderr, "%s\n", status_text::kExportCanceled);
            return host.cancelledExitStatus();
        }
        if (request.outputFile.empty()) {
            writeCompareReportText([](std::string_view part) { std::fwrite(part.data(), 1, part.size(), stdout); }, comparison);
            std::fflush(stdout);
        } else {
            OutputFile out(request.outputFile);
            const ReportOutput write = [&out](std::string_view part) { out.write(part); };
            if (exportFormatFor(request) == ExportFormat::Json)
                writeCompareReportJson(write, comparison);
            else
                writeCompareReportText(write, comparison);
            out.close();
        }
        // Whatever could not be checked may differ: such a report cannot say "same".
        if (!comparison.complete()) {
            TerminalHost::complain("the comparison is incomplete: " + std::to_string(comparison.notChecked)
                                   + " entries could not be checked");
            return kExitTrouble;
        }
        return comparison.differs() ? kExitDiffers : 0;
    } catch (const CatalogueError& error) {
        host.finishProgress();
        TerminalHost::complain(request.compareCatalogue + ": " + error.what());
    } catch (const OutputError& error) {
        host.finishProgress();
        TerminalHost::complain(error.what());
    } catch (const std::runtime_error& error) {
        host.finishProgress();
        TerminalHost::complain(error.what());
    }
    return kExitTrouble;
}

} // namespace lw
