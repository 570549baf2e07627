#pragma once

#include <cstdint>
#include <string>

#include "listing/listing_writer.h"
#include "print/canvas.h"
#include "print/print_layout.h"
#include "print/printed_lines.h"
#include "print/text_fit.h"
#include "scan/file_collection.h"

namespace lw {

// The printed listing as one more listing output: the scan driver hands it the folders and
// records, and it lays them out on pages through the canvas. Each piece (a folder's line
// with its first row, a row with its detail lines, a footer, the totals) is laid out as
// lines first and then placed: a piece that would run below the bottom limit starts a new
// page, with the heading block and, inside a folder, the folder's path marked as
// continued. Nothing is drawn beyond the text area or over another text.
class ListingPageWriter final : public ListingWriter {
public:
    // The page number and the shade counter are kept in `run`, the run being printed.
    ListingPageWriter(Canvas& canvas, ListingRun& run);

    void writeListingStart(const ListingRun& run) override;
    void writeFolderHeading(const ListingRun& run, const std::string& folder) override;
    void writeFileRecord(const ListingRun& run, const std::string& folder, const FileRecord& record,
                         const std::vector<DetailLine>& details) override;
    // Each folder's columns are as wide as its widest values, where they are narrower than
    // the widest the run could print.
    bool wantsFolderValues() const override;
    void writeFolderValues(const ListingRun& run, const FolderValues& values) override;
    void writeFolderFooter(const ListingRun& run, const std::string& folder) override;
    void writeGrandTotals(const ListingRun& run) override;

    // The lookup that gives each record its type name cut to the type column, measured in
    // the bold style.
    TypeNameLookup typeNamesFittedBy(TypeNameLookup lookup);

    const PrintLayout& layout() const { return layout_; }

private:
    // The folder's line in the file listing (bold, wrapped), optionally marked as continued.
    PrintedLines folderLines(bool continued);
    PrintedLines folderOnlyLines();
    PrintedLines recordLines(const FileRecord& record, const std::vector<DetailLine>& details, int slotX, bool shaded);
    void flushRow();
    // Appends `text` wrapped to `width` at `x`, one line each, from `line` on (extending
    // `lines` as needed); returns the index of the last line used.
    std::size_t addWrapped(PrintedLines& lines, std::size_t line, int x, int width, const std::string& text, bool bold, BreakAt breakAt);
    // Places `lines` under the cursor: `lead` lines below it, or at the cursor on a fresh
    // page. The first `headingLines` are the folder's line: once they are on the page, a
    // page break repeats them.
    void place(const PrintedLines& lines, int lead, std::size_t headingLines = 0);
    void drawLine(const PrintedLine& line, int y);
    void startNewPage();
    std::string grouped(std::uint64_t value) const;
    std::string grouped(ByteTotal value) const;

    Canvas& canvas_;
    ListingRun& run_;
    PrintLayout layout_;
    std::string folder_;             // the folder being printed, as shown
    bool folderShown_ = false;       // its line is on the page: a page break repeats it
    bool headingWaits_ = false;      // its line waits for what follows it
    bool folderShaded_ = false;      // folders-only: its line is shaded
    bool atPageTop_ = true;          // nothing placed under the page heading yet
    std::uint64_t recordIndex_ = 0;  // position of the next record within its folder
    std::vector<PrintedLines> row_;  // the records of the row being filled, slot by slot
};

} // namespace lw
