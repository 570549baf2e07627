#pragma once

#include <cstdint>
#include <string>

#include "listing/file_collection.h"
#include "listing/listing_writer.h"
#include "print/canvas.h"
#include "print/print_layout.h"

namespace lw {

// The printed listing as one more listing output: the scan driver hands it the folders and
// records, and it lays them out on pages through the canvas, breaking pages at the row,
// detail and folder-end checks and starting each page with the heading block.
class ListingPageWriter final : public ListingWriter {
public:
    // The page number and the shade counter are kept in `run`, the run being printed.
    ListingPageWriter(Canvas& canvas, ListingRun& run);

    void writeListingStart(const ListingRun& run) override;
    void writeFolderHeading(const ListingRun& run, const std::string& folder) override;
    void writeFileRecord(const ListingRun& run, const std::string& folder, const FileRecord& record,
                         const std::vector<DetailLine>& details) override;
    void writeFolderFooter(const ListingRun& run, const std::string& folder) override;
    void writeGrandTotals(const ListingRun& run) override;

    // The lookup that gives each record its type name cut to the type column, measured in
    // the bold style the folder heading leaves on the canvas.
    TypeNameLookup typeNamesFittedBy(TypeNameLookup lookup);

    const PrintLayout& layout() const { return layout_; }

private:
    void PrintDirectoryLine(const std::string& folder);
    void ShadeBand(int y, int lines);
    void PrintGrandTotals();
    void startNewPage();
    void breakPageAtBottom();
    void drawRecordColumns(const FileRecord& record);
    // Draws `text` at the cursor; a text wider than `width` is split after the last
    // character that fits, the rest going to the next line, itself cut to `width` when
    // `cutRest` is set.
    void drawWrapped(const std::string& text, int width, bool cutRest);
    std::string grouped(std::uint64_t value) const;

    Canvas& canvas_;
    ListingRun& run_;
    PrintLayout layout_;
    std::uint64_t recordIndex_ = 0; // position of the next record within its folder
};

} // namespace lw
