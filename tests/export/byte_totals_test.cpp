/*
 * Lists a folder of three huge files in four export formats and looks for the exact byte sum in
 * each. A total held in 64 unsigned bits would wrap to 9,223,372,036,854,775,805 and match none of
 * the expected texts.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "support/export_fixture.h"
#include "support/ram_sparse_folder.h"

namespace {

using lw::ExportFormat;

// Three files of 2^63 - 1 bytes: their sum, 27,670,116,110,564,327,421, is past 64 bits.
TEST(ByteTotals, EveryExportShowsTheExactSumOfHugeFiles)
{
    const lw::test::RamSparseFolder folder(3, INT64_MAX);
    if (!folder.failure().empty())
        GTEST_SKIP() << folder.failure();
    // The two texts of a format differ around the number, so one total cannot satisfy both
    // searches. Text and Html group the digits, the other two do not.
    const struct {
        ExportFormat format;
        std::vector<std::string> expected;
    } cases[] = {
        {ExportFormat::Text,
         {"3 files; 27,670,116,110,564,327,421 bytes\r\n", "1 directories;  3 files;  27,670,116,110,564,327,421 bytes\r\n"}},
        {ExportFormat::CommaDelimited, {"\r\n3,27670116110564327421\r\n", "Total bytes:,27670116110564327421\r\n"}},
        {ExportFormat::Html,
         {"<B> 3 files; 27,670,116,110,564,327,421 bytes</B>", "3 files;  27,670,116,110,564,327,421 bytes<BR>"}},
        {ExportFormat::Json,
         {R"("files":3,"bytes":27670116110564327421})", R"("files":3,"bytes":27670116110564327421,"readErrors")"}},
    };
    for (const auto& c : cases) {
        const std::string listing = lw::test::exportListing(lw::ListingOptions {}, folder.root(), c.format);
        for (const std::string& text : c.expected)
            EXPECT_NE(listing.find(text), std::string::npos) << "no " << text << " in\n" << listing;
    }
}

} // namespace
