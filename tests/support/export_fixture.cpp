/*
 * Runs a whole export into a temporary file and hands back its bytes, with a default host standing
 * in when the caller passes none.
 */
#include "support/export_fixture.h"

#include "export/export_run.h"
#include "support/temp_tree.h"

namespace lw::test {

std::string exportListing(const ListingOptions& options, const std::string& folder, ExportFormat format, RunHost* host,
                          const LocaleInfo& locale, const std::string& pageHeader, DetailSource details)
{
    ListingRun run = preparedRun(options, folder, locale);
    run.Format = format;
    run.PageHeaderText = pageHeader;
    ScriptedHost quietHost;
    // A tree of its own keeps the output file out of the folder being listed.
    TempTree out;
    const std::string file = out.path("out");
    runExport(run, file, host ? *host : quietHost, fakeTypeName, std::move(details));
    return readWholeFile(file);
}

} // namespace lw::test
