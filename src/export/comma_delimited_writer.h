#pragma once

#include <optional>

#include "export/output_file.h"
#include "listing/listing_writer.h"

namespace lw {

// The export panel's choices for comma-delimited files.
struct CommaDelimitedSettings {
    bool noTotals = false;              // a files listing without header, folder and total lines
    std::optional<CsvFullPath> fullPath; // empty: file names without their folder

    static CommaDelimitedSettings from(const ListingOptions& options)
    {
        return {options.CSVNoTotals, options.CSVFullPath ? options.CSVFullPathOption : std::nullopt};
    }
};

// The comma-delimited export: one data line per file (or per folder in a directories-only
// listing), with readable header, folder and total lines unless they are switched off.
class CommaDelimitedWriter final : public ListingWriter {
public:
    CommaDelimitedWriter(OutputFile& out, CommaDelimitedSettings settings) : out_(out), settings_(settings) {}

    void writeListingStart(const ListingRun& run) override;
    void writeFolderHeading(const ListingRun& run, const std::string& folder) override;
    void writeFileRecord(const ListingRun& run, const std::string& folder, const FileRecord& record,
                         const std::vector<DetailLine>& details) override;
    void writeFolderFooter(const ListingRun& run, const std::string& folder) override;
    void writeGrandTotals(const ListingRun& run) override;

private:
    OutputFile& out_;
    CommaDelimitedSettings settings_;
    std::string line_;
};

} // namespace lw
