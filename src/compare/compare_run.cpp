/*
 * Runs one comparison: reads the catalogue, settles and checks the folder, then lists it with the
 * catalogue's options, a TreeComparison taking the records as the listing's writer. The checks
 * come before the scan, so a folder that cannot be opened ends in an exception, not in a report of
 * removed files.
 */
#include "compare/compare_run.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "compare/catalogue_reader.h"
#include "compare/tree_comparison.h"
#include "listing/run_setup.h"
#include "listing/status_texts.h"
#include "platform/absolute_path.h"
#include "platform/display_formats.h"
#include "platform/opened_folder.h"
#include "scan/scan_driver.h"

namespace lw {

Comparison compareWithCatalogue(const std::string& cataloguePath, const std::string& folder, const LocaleInfo& locale,
                                RunHost& host)
{
    CatalogueReader catalogue(cataloguePath);
    Comparison comparison;
    comparison.catalogue = cataloguePath;
    const std::optional<std::string> absolute = absolutePath(folder.empty() ? catalogue.startFolder() : folder);
    if (!absolute)
        throw CatalogueError("the current folder cannot be found: " + std::string(std::strerror(errno)));
    std::string selected = *absolute;
    // The root keeps its one slash: "/a//" becomes "/a", but "/" stays.
    while (selected.size() > 1 && selected.back() == '/')
        selected.pop_back();
    struct stat info {};
    if (::stat(selected.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        throw CatalogueError("\"" + selected + "\" is not a folder that can be listed");
    int openError = 0;
    const auto opened = OpenedFolder::open(selected, openError);
    if (!opened)
        throw CatalogueError("\"" + selected + "\" cannot be read: " + std::strerror(openError));

    ListingRun run;
    run.Locale = locale;
    run.Format = ExportFormat::Json;
    run.Options = catalogue.options(chooseDisplayFormats(locale).dateFormat);
    prepareListingRun(run, selected);
    run.StartFolderOpened = opened;
    comparison.folder = run.StartFolder;

    TreeComparison writer(catalogue);
    host.offerCancel(true);
    try {
        // No type names and no details: what is compared needs neither.
        ScanDriver driver(run, writer, host);
        driver.run();
    } catch (...) {
        // Cancelling is withdrawn on the way out of a failed scan too, before the exception goes
        // on to the caller.
        host.offerCancel(false);
        throw;
    }
    host.offerCancel(false);
    comparison.cancelled = run.Cancelled;
    comparison.readErrors = run.ReadErrors;
    // After a cancelled scan the folders not yet reached would be reported as removed, so
    // differences stays empty.
    if (!run.Cancelled)
        comparison.differences = writer.finish();
    host.setStatus(run.Cancelled ? status_text::kExportCanceled : "");
    return comparison;
}

} // namespace lw
