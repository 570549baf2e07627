#pragma once

#include "export/output_file.h"
#include "listing/listing_writer.h"

namespace lw {

// The plain-text export: fixed-width lines for a monospaced font.
class TextWriter final : public ListingWriter {
public:
    explicit TextWriter(OutputFile& out) : out_(out) {}

    void writeListingStart(const ListingRun& run) override;
    void writeFolderHeading(const ListingRun& run, const std::string& folder) override;
    void writeFileRecord(const ListingRun& run, const std::string& folder, const FileRecord& record,
                         const std::vector<DetailLine>& details) override;
    void writeFolderFooter(const ListingRun& run, const std::string& folder) override;
    void writeGrandTotals(const ListingRun& run) override;

    // Width of the long-name column: what the other columns leave of 120 characters.
    static std::size_t longNameWidth(const ListingOptions& options);

private:
    OutputFile& out_;
    std::string line_;
    bool headingFillsLine_ = false; // a directories-only heading that ends without a blank
};

} // namespace lw
