#pragma once

#include "export/output_file.h"
#include "listing/listing_writer.h"

namespace lw {

// The comma-delimited export: one data line per file (or per folder in a directories-only
// listing), with readable header, folder and total lines unless they are switched off.
class CommaDelimitedWriter final : public ListingWriter {
public:
    explicit CommaDelimitedWriter(OutputFile& out) : out_(out) {}

    void writeListingStart(const ListingRun& run) override;
    void writeFolderHeading(const ListingRun& run, const std::string& folder) override;
    void writeFileRecord(const ListingRun& run, const std::string& folder, const FileRecord& record,
                         const std::vector<DetailLine>& details) override;
    void writeFolderFooter(const ListingRun& run, const std::string& folder) override;
    void writeGrandTotals(const ListingRun& run) override;

private:
    OutputFile& out_;
    std::string line_;
};

} // namespace lw
