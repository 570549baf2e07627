/*
 * Compares a folder with a catalogue by listing the folder afresh. The catalogue is opened first,
 * because it supplies the default start folder and the listing options; then the folder is checked
 * and opened, and a ScanDriver runs the listing into a TreeComparison. Each difference that comes
 * back is counted, formatted and logged at once, so the differences are never gathered in a list
 * here.
 */
#include "compare/compare_run.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "compare/catalogue_reader.h"
#include "compare/compare_report.h"
#include "compare/difference_log.h"
#include "listing/run_setup.h"
#include "listing/status_texts.h"
#include "platform/absolute_path.h"
#include "platform/display_formats.h"
#include "platform/opened_folder.h"
#include "scan/scan_driver.h"
#include "platform/shown_text.h"

namespace lw {
namespace {

// Entries below an added or removed folder are counted too, though their files get no text line,
// so the counts can exceed the lines of the short report.
void count(Comparison& comparison, const Difference& d)
{
    DifferenceCounts& counts = d.folder ? comparison.folders : comparison.files;
    switch (d.kind) {
    case Difference::Kind::Added: ++counts.added; break;
    case Difference::Kind::Removed: ++counts.removed; break;
    case Difference::Kind::Changed: ++counts.changed; break;
    case Difference::Kind::Moved: ++counts.moved; break;
    case Difference::Kind::Unreadable: ++counts.unreadable; break;
    case Difference::Kind::Unchecked: ++counts.unchecked; break;
    }
}

} // namespace

Comparison compareWithCatalogue(const std::string& cataloguePath, const std::string& folder, const CompareChoices& choices,
                                const LocaleInfo& locale, RunHost& host)
{
    Comparison comparison;
    comparison.catalogue = cataloguePath;
    host.offerCancel(true);
    // Takes back the offer to cancel on return and on throw alike, so no exit below has to
    // remember it.
    struct Withdraw {
        RunHost& host;
        ~Withdraw() { host.offerCancel(false); }
    } withdraw {host};
    // A catalogue from a pipe may be slow to come: Cancel is heard while it is awaited.
    CatalogueReader catalogue(cataloguePath, [&host] {
        host.handlePendingInput();
        return host.cancelRequested();
    });
    if (catalogue.stopped()) {
        comparison.cancelled = true;
        host.setStatus(status_text::kCompareCanceled);
        return comparison;
    }
    const std::optional<std::string> absolute = absolutePath(folder.empty() ? catalogue.startFolder() : folder);
    if (!absolute)
        throw CatalogueError(withArguments(translate("lw::Catalogue", "the current folder cannot be found: %1"), {std::string(std::strerror(errno))}));
    std::string selected = *absolute;
    // "/data//" becomes "/data", while the size test keeps "/" from becoming empty.
    while (selected.size() > 1 && selected.back() == '/')
        selected.pop_back();
    struct stat info {};
    // stat follows symbolic links, so a link to a folder is accepted.
    if (::stat(selected.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        throw CatalogueError(withArguments(translate("lw::Catalogue", "\"%1\" is not a folder that can be listed"), {selected}));
    int openError = 0;
    // Opening now turns an unreadable folder into an error before the listing starts; the same
    // opened folder is then handed to the run.
    const auto opened = OpenedFolder::open(selected, openError);
    if (!opened)
        throw CatalogueError(withArguments(translate("lw::Catalogue", "\"%1\" cannot be read: %2"), {selected, std::strerror(openError)}));

    ListingRun run;
    run.Locale = locale;
    run.Format = ExportFormat::Json;
    run.Options = catalogue.options(chooseDisplayFormats(locale).dateFormat);
    // The separator goes in only between two non-empty lists: "*.tmp" and "*.bak" give
    // "*.tmp;*.bak".
    if (!choices.excludeMasks.empty())
        run.Options.ExcludeFiles = run.Options.ExcludeFiles.empty() ? choices.excludeMasks
                                                                    : run.Options.ExcludeFiles + ";" + choices.excludeMasks;
    prepareListingRun(run, selected);
    run.StartFolderOpened = opened;
    comparison.folder = run.StartFolder;

    auto log = std::make_shared<DifferenceLog>();
    std::string json, text;
    // The key is `path`, so a moved file is sorted by that and not by `toPath`. The callback uses
    // `log`, `json` and `text` by reference, and they must outlive its last call.
    TreeComparison writer(catalogue, choices, [&](Difference&& d) {
        count(comparison, d);
        differenceLines(d, json, text);
        log->add(d.path, json, text);
    });
    // No type names and no details: what is compared needs neither.
    ScanDriver driver(run, writer, host);
    driver.run();
    comparison.cancelled = run.Cancelled || catalogue.stoppedWaiting();
    comparison.readErrors = run.ReadErrors;
    // A cancelled comparison has no log and leaves checked and notChecked at 0, while the counts
    // made so far remain. Callers should look at `cancelled` before complete() or differs().
    if (!comparison.cancelled) {
        writer.finish();
        comparison.checked = writer.checked();
        comparison.notChecked = writer.notChecked();
        // Moved out only after finish(), since the callback would find a null `log` afterwards.
        comparison.log = std::move(log);
    }
    host.setStatus(comparison.cancelled ? status_text::kCompareCanceled : "");
    return comparison;
}

} // namespace lw
