/*
 * Gives listing tests repeatable inputs: type names chosen by extension alone, and a run whose
 * start time is the same on every call.
 */
#include "support/listing_fixture.h"

#include "listing/run_setup.h"

namespace lw::test {

std::string fakeTypeName(const FoundFile& file)
{
    const auto dot = file.name.rfind('.');
    const std::string extension(dot == std::string::npos ? std::string_view {} : file.name.substr(dot));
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
    // Set after prepareListingRun, so this value stands whatever the preparation put there.
    run.StartTime = {2026, 12, 15, 9, 30, 0};
    return run;
}

} // namespace lw::test
