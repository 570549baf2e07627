#include "support/listing_fixture.h"

#include "export/export_run.h"
#include "listing/run_setup.h"
#include "support/temp_tree.h"

namespace lw::test {

std::string fakeTypeName(const std::string& path)
{
    const auto dot = path.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : path.substr(dot);
    if (extension == ".txt")
        return "Text Document";
    if (extension == ".mp3")
        return "MP3 audio";
    return "File";
}

ListingRun preparedRun(const ListingOptions& options, const std::string& folder, const LocaleInfo& locale)
{
    ListingRun run;
    run.Options = options;
    run.Locale = locale;
    prepareListingRun(run, folder);
    run.StartTime = {2026, 12, 15, 9, 30, 0};
    return run;
}

std::string exportListing(const ListingOptions& options, const std::string& folder, ExportFormat format, RunHost* host,
                          const LocaleInfo& locale, const std::string& pageHeader, DetailSource details)
{
    ListingRun run = preparedRun(options, folder, locale);
    run.Format = format;
    run.PageHeaderText = pageHeader;
    ScriptedHost quietHost;
    TempTree out;
    const std::string file = out.path("out");
    runExport(run, file, host ? *host : quietHost, fakeTypeName, std::move(details));
    return readWholeFile(file);
}

} // namespace lw::test
