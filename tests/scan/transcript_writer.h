/*
 * Records the calls made to a listing writer as text lines and checks the counts in such lines
 * against each other. The checker parses the very text the writer builds, so a change to a line's
 * prefix, separators or field order must be made on both sides.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "listing/listing_writer.h"

namespace lw::test {

// Everything a writer is told, one line a call, with the run's counters at each footer
// and at the end.
class TranscriptWriter : public ListingWriter {
public:
    void writeListingStart(const ListingRun&) override { lines.push_back("start"); }
    void writeFolderHeading(const ListingRun&, const std::string& folder) override
    {
        lines.push_back("heading " + folder);
        // Runs after the line is stored, so the hook already finds it in lines; calling an unset
        // std::function would throw, hence the test.
        if (onHeading)
            onHeading(folder);
    }
    void writeFileRecord(const ListingRun&, const std::string&, const FileRecord& record, const std::vector<DetailLine>&) override
    {
        // The size must stay the third field and be plain digits for the checker: std::stoull
        // would read "1,234" as 1.
        lines.push_back(record.LongName + "|" + record.TypeName + "|" + record.SizeText + "|" + record.DateText + "|" + record.AttrText);
        if (onRecord)
            onRecord();
    }
    void writeFolderFooter(const ListingRun& run, const std::string& folder) override
    {
        lines.push_back("footer " + folder + " " + std::to_string(run.FolderFiles) + " " + lw::decimalText(run.FolderBytes));
    }
    void writeGrandTotals(const ListingRun& run) override
    {
        lines.push_back("totals " + std::to_string(run.TotalFiles) + " " + lw::decimalText(run.TotalBytes) + " "
                        + std::to_string(run.DirCount));
    }

    std::vector<std::string> lines;
    std::function<void()> onRecord;
    std::function<void(const std::string&)> onHeading;
};

// Every footer counts the records written since its heading, and the totals, when there,
// add up the footers: a folder cut short by Cancel has no footer.
inline void expectCountsAgreeWithRecords(const std::vector<std::string>& lines, const std::string& context)
{
    std::uint64_t folderFiles = 0, folderBytes = 0, footers = 0;
    std::uint64_t sinceHeading = 0, bytesSinceHeading = 0;
    for (const std::string& line : lines) {
        if (line.rfind("heading ", 0) == 0) {
            // Starting over here means a folder's footer must come before the next heading, or its
            // records are lost from the count.
            sinceHeading = bytesSinceHeading = 0;
        } else if (line.rfind("footer ", 0) == 0) {
            // Searching from the end keeps spaces in folder names harmless: in "footer /a b/ 3
            // 120" the second space from the end starts "3 120", and std::stoull stops after the
            // 3.
            const auto files = std::stoull(line.substr(line.rfind(' ', line.rfind(' ') - 1) + 1));
            const auto bytes = std::stoull(line.substr(line.rfind(' ') + 1));
            EXPECT_EQ(files, sinceHeading) << context << ": " << line;
            EXPECT_EQ(bytes, bytesSinceHeading) << context << ": " << line;
            folderFiles += files;
            folderBytes += bytes;
            ++footers;
        } else if (line.rfind("totals ", 0) == 0) {
            // The number of footers is compared with the run's DirCount.
            EXPECT_EQ(line, "totals " + std::to_string(folderFiles) + " " + std::to_string(folderBytes) + " " + std::to_string(footers))
                << context;
        } else if (line != "start") {
            const auto size = std::stoull(line.substr(line.find('|', line.find('|') + 1) + 1));
            ++sinceHeading;
            bytesSinceHeading += size;
        }
    }
}

} // namespace lw::test
