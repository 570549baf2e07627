#pragma once

#include "export/output_file.h"
#include "listing/listing_writer.h"

namespace lw {

// The export panel's choices for HTML files.
struct HtmlSettings {
    bool tableBorders = true;
    bool shadeAlternateLines = true;
    // Each name a link to its file: not where the name is no path of this machine (a copy
    // named by its volume and path in the library's duplicates).
    bool linkNames = true;

    static HtmlSettings from(const ListingOptions& options) { return {options.TableBorders, options.TableShade, true}; }
};

// The HTML export: one page with a bold header, one table holding every folder's rows, and
// a bold totals line. Every outside text is escaped; links lead to the files.
class HtmlWriter final : public ListingWriter {
public:
    HtmlWriter(OutputFile& out, HtmlSettings settings) : out_(out), settings_(settings) {}

    void writeListingStart(const ListingRun& run) override;
    void writeFolderHeading(const ListingRun& run, const std::string& folder) override;
    void writeFileRecord(const ListingRun& run, const std::string& folder, const FileRecord& record,
                         const std::vector<DetailLine>& details) override;
    void writeFolderFooter(const ListingRun& run, const std::string& folder) override;
    void writeGrandTotals(const ListingRun& run) override;

    // Percent width of the long-name cell: what the other columns leave of 100.
    static int longNameWidthPercent(const ListingOptions& options);

private:
    std::string folderRowStart();

    OutputFile& out_;
    HtmlSettings settings_;
    std::string line_;
    std::uint64_t fileNumber_ = 0; // within the current folder, from 0
    std::uint64_t shadeCount_ = 0; // folder rows of a directories-only listing
};

} // namespace lw
