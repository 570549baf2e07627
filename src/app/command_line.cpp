#include "app/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/command_line_language.h"
#include "app/command_line_options.h"
#include "app/compare_command.h"
#include "app/library_command.h"
#include "app/manual_lookup.h"
#include "app/pdf_command.h"
#include "app/qt_messages.h"
#include "app/terminal_host.h"
#include "export/export_run.h"
#include "listing/option_table.h"
#include "listing/run_setup.h"
#include "listing/status_texts.h"
#include "platform/absolute_path.h"
#include "platform/display_formats.h"
#include "platform/open_file_limit.h"
#include "platform/opened_folder.h"
#include "platform/settings_backend.h"
#include "platform/text_layout.h"
#include "platform/type_names.h"

namespace lw {
namespace {

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;
// An output that could not be made or written: as much the run's failure as a usage error,
// and never to be taken for a listing that is complete but for unreadable folders (1).
constexpr int kExitOutputFailed = 2;

void complain(const std::string& message)
{
    TerminalHost::complain(message);
}

// Standard output is flushed and closed here, not at exit, so that what the buffer held back
// and a failing close are reported: a listing or help text lost on a full disk is no success.
int closeStandardOutput(int status)
{
    bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    int error = errno;
    // Closed by whoever started the program and never written: nothing was lost.
    if (std::fclose(stdout) != 0 && !failed && errno != EBADF) {
        failed = true;
        error = errno;
    }
    if (!failed)
        return status;
    complain(withArguments(translate("lw::CommandLine", "standard output: %1"), {std::strerror(error)}));
    return status == 0 || status == kExitError ? kExitOutputFailed : status;
}

int runCommand(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto parsed = parseCommandLine(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        complain(withArguments(translate("lw::CommandLine", "%1 (see listwright --help)"), {error->message}));
        return kExitUsage;
    }
    const auto& request = std::get<CommandLineRequest>(parsed);
    routeQtMessages(request.quiet);
    if (request.showHelp) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (request.showVersion) {
        std::printf("listwright %s\n", LISTWRIGHT_VERSION);
        return 0;
    }
    if (request.showManualPath) {
        const auto manual = findManual(executableFolder());
        if (!manual)
            complain(translate("lw::CommandLine", "no manual (TABULIST.html) beside the executable or in its data folder"));
        else
            std::printf("%s\n", manual->c_str());
        return manual ? 0 : kExitError;
    }
    if (!request.compareCatalogue.empty())
        return runCompareCommand(request);
    // A folder given with --add-to-library is listed into the library; anything else filed
    // or asked of the library needs no listing.
    struct stat given {};
    const bool listsIntoLibrary = request.addToLibrary && request.moreArguments.empty() && !request.folder.empty() &&
                                  ::stat(request.folder.c_str(), &given) == 0 && S_ISDIR(given.st_mode);
    if (asksLibrary(request) && !listsIntoLibrary)
        return runLibraryCommand(request);
    if (listsIntoLibrary && asksSeveralOfLibrary(request))
        return kExitUsage;
    if (listsIntoLibrary && (!request.outputFile.empty() || !request.pdfFile.empty())) {
        complain(translate("lw::CommandLine", "a folder is listed either into the library or into a file (see listwright --help)"));
        return kExitUsage;
    }
    if (!request.pdfFile.empty() && !request.outputFile.empty()) {
        complain(translate("lw::CommandLine", "give either -o FILE or --pdf FILE, not both (see listwright --help)"));
        return kExitUsage;
    }
    if (request.folder.empty() || (request.outputFile.empty() && request.pdfFile.empty() && !listsIntoLibrary)) {
        complain(translate("lw::CommandLine", "give a folder and an output file: listwright FOLDER -o FILE or --pdf FILE (see listwright --help)"));
        return kExitUsage;
    }
    const ExportFormat format = listsIntoLibrary ? ExportFormat::Json : exportFormatFor(request);

    // A shell can stand in a folder deleted since: a relative folder then names nothing, and
    // no other folder may be listed in its place.
    const std::optional<std::string> absoluteFolder = absolutePath(request.folder);
    if (!absoluteFolder) {
        const int error = errno;
        complain(error == ENOENT ? translate("lw::CommandLine", "the current folder no longer exists")
                                 : withArguments(translate("lw::CommandLine", "the current folder cannot be found: %1"), {std::strerror(error)}));
        return kExitUsage;
    }
    const std::string& folder = *absoluteFolder;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        complain(withArguments(translate("lw::CommandLine", "\"%1\" is not a folder that can be listed"), {request.folder}));
        return kExitUsage;
    }
    // A listing of a folder that cannot be read would claim it empty: refused before
    // anything is written. What opens here is what is listed, whatever the path names later.
    int openError = 0;
    const auto startFolder = OpenedFolder::open(folder, openError);
    if (!startFolder) {
        complain(withArguments(translate("lw::CommandLine", "\"%1\" cannot be read: %2"), {request.folder, std::strerror(openError)}));
        return kExitUsage;
    }

    ListingRun run;
    run.Locale = LocaleInfo::fromSystem();
    run.Format = format;
    const std::string dateFormat = chooseDisplayFormats(run.Locale).dateFormat;
    std::vector<RefusedSetting> refusedDates;
    if (request.useSettings) {
        const QSettingsBackend settings;
        // As the window does, the run goes on with the defaults; but it says so, for a
        // listing made with other options than the user asked for must not look right.
        if (const std::string problem = settings.readProblem(); !problem.empty())
            complain(withArguments(translate("lw::CommandLine", "%1 The defaults are used instead."), {problem}));
        else
            run.Options = loadListingOptions(settings, dateFormat, &refusedDates);
    }
    if (const auto error = applyOptionChanges(request, run.Options, dateFormat)) {
        complain(withArguments(translate("lw::CommandLine", "%1 (see listwright --help)"), {error->message}));
        return kExitUsage;
    }
    // A stored date that cannot be told for certain would list other files than the ones
    // it was meant for; it stops the run where it would bound the range, and only there:
    // with the range off, or its place given by --from or --to, it is not used.
    for (const RefusedSetting& refused : refusedDates) {
        if (run.Options.DateRange && dateBoxIsBlank(storedText(storedForm(*refused.field, run.Options)))) {
            complain(withArguments(translate("lw::CommandLine", "%1 Give the date with --from or --to, or set the date range again in the window."), {refused.problem}));
            return kExitUsage;
        }
    }
    run.PageHeaderText = request.pageHeaderText;
    prepareListingRun(run, folder);
    run.StartFolderOpened = startFolder;
    raiseOpenFileLimit();

    TerminalHost host(!request.quiet);
    if (!request.pdfFile.empty())
        return runPdfListing(request, run, host);
    if (listsIntoLibrary)
        return runListingIntoLibrary(request, run, host);
    try {
        // A file the listing replaces stays as it was until the new one is complete.
        const ExportOutcome outcome =
            runExport(run, request.outputFile, host, typeNameFor, exportDetails(run), Replacement::WhenComplete);
        host.finishProgress();
        if (outcome == ExportOutcome::Cancelled)
            return host.endCancelled();
        return host.readFailureExitStatus(run);
    } catch (const OutputError& error) {
        host.finishProgress();
        complain(error.what());
        return kExitOutputFailed;
    }
    return 0;
}

} // namespace

int runCommandLine(int argc, char** argv)
{
    return closeStandardOutput(runCommand(argc, argv));
}

} // namespace lw
