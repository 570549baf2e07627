#include "app/compare_command.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

#include "app/command_line_language.h"
#include "app/terminal_host.h"
#include "compare/catalogue_reader.h"
#include "compare/compare_report.h"
#include "compare/compare_run.h"
#include "export/output_file.h"
#include "listing/status_texts.h"
#include "platform/text_layout.h"

namespace lw {
namespace {

constexpr int kExitDiffers = 1;
constexpr int kExitTrouble = 2;

// Whether the report would go onto the catalogue itself, by whatever path or link it is named.
bool writesOntoCatalogue(const OutputFile& report, const std::string& catalogue)
{
    struct stat info {};
    if (::stat(catalogue.c_str(), &info) != 0)
        return false;
    const auto& files = report.files();
    return std::find(files.begin(), files.end(), identityOf(info)) != files.end();
}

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
        TerminalHost::complain(translate("lw::CommandLine", "--compare lists with the catalogue's own options: give only the catalogue, a folder, "
                                                            "-o, --exclude, --content-only and --ignore-added (see listwright --help)"));
        return kExitTrouble;
    }
    TerminalHost host(!request.quiet);
    try {
        // Opened before the comparison, so that a report that cannot be written is known at
        // once; a file it replaces stays as it was until the report is complete.
        const std::string reportPath = request.outputFile.empty() ? "-" : request.outputFile;
        OutputFile out(reportPath, [&host] { return host.cancelRequested(); }, Replacement::WhenComplete);
        if (!out.isOpen())
            return host.endCancelled();
        if (writesOntoCatalogue(out, request.compareCatalogue)) {
            TerminalHost::complain(withArguments(translate("lw::CommandLine", "%1: this is the catalogue compared with; the report is not written over it"),
                                                 {reportPath == "-" ? translate("lw::CommandLine", "standard output") : reportPath}));
            return kExitTrouble;
        }
        const Comparison comparison = compareWithCatalogue(request.compareCatalogue, request.folder, choices,
                                                           LocaleInfo::fromSystem(), host);
        host.finishProgress();
        if (comparison.cancelled)
            return host.endCancelled();
        const ReportOutput write = [&out](std::string_view part) { out.write(part); };
        if (!request.outputFile.empty() && exportFormatFor(request) == ExportFormat::Json)
            writeCompareReportJson(write, comparison);
        else
            writeCompareReportText(write, comparison);
        out.close();
        // Whatever could not be checked may differ: such a report cannot say "same".
        if (!comparison.complete()) {
            TerminalHost::complain(withArguments(translate("lw::CommandLine", "the comparison is incomplete: %1 entries could not be checked"),
                                                 {std::to_string(comparison.notChecked)}));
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
