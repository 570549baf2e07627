/*
 * Turns the callbacks of a listing run into comma-delimited rows. A file's row is collected in
 * line_ and written whole, but a directories-only row is written in two halves: the heading leaves
 * the path and a comma on an open line and the footer adds the counts, so the two must come as a
 * pair with nothing written between them. Switching the totals off silences the header, folder and
 * total lines, yet not the directories-only rows, which are the data themselves.
 */
#include "export/comma_delimited_writer.h"

#include "export/csv_field.h"
#include "export/header_block.h"
#include "listing/folder_path.h"
#include "listing/summary_text.h"
#include "platform/text_layout.h"

namespace lw {
namespace {

// `count` characters of `text` from character `first` on.
std::string_view characters(std::string_view text, std::size_t first, std::size_t count)
{
    // Positions count characters, not bytes: the byte length of the first `first` characters is
    // where the wanted part begins.
    const std::size_t skip = leadingCharacters(text, first).size();
    return leadingCharacters(text.substr(skip), count);
}

} // namespace

void CommaDelimitedWriter::writeListingStart(const ListingRun& run)
{
    if (settings_.noTotals)
        return;
    HeaderBlockStyle style;
    style.commaDelimitedColumnLine = true;
    writeHeaderBlock(out_, run, style);
}

void CommaDelimitedWriter::writeFolderHeading(const ListingRun& run, const std::string& folder)
{
    // Tested before noTotals, because in this mode the folder line is a data row and has to stay.
    if (run.Options.DirOnly) {
        out_.write(bareField(displayPath(folder)) + ","); // the footer completes the data line
        return;
    }
    if (settings_.noTotals)
        return;
    out_.endLine();
    out_.writeLine(bareField(displayPath(folder)));
}

void CommaDelimitedWriter::writeFileRecord(const ListingRun& run, const std::string& folder, const FileRecord& record,
                                           const std::vector<DetailLine>& details)
{
    const ListingOptions& o = run.Options;
    // Folders arrive ending in "/", so the folder itself is the prefix of its files' paths.
    const std::string prefix = settings_.fullPath == CsvFullPath::CombinedWithName ? folder : std::string();
    line_.clear();
    if (settings_.fullPath == CsvFullPath::SeparateField)
        line_ += quotedField(displayPath(folder)) + ",";
    if (o.ShortName)
        line_ += quotedField(prefix + record.ShortName) + ",";
    if (o.LongName)
        line_ += quotedField(prefix + record.LongName) + ",";
    if (o.FileType)
        line_ += quotedField(record.TypeName) + ",";
    if (o.FileSize)
        line_ += std::string(trimBlanks(record.SizeText)) + ",";
    if (o.FileDate) {
        // DateText is cut by position: characters 0 to 9 become the date field, 10 and 11 are
        // dropped, and 12 to 19 become the time field.
        line_ += quotedField(characters(record.DateText, 0, 10)) + ",";
        line_ += quotedField(characters(record.DateText, 12, 8)) + ",";
    }
    if (o.FileAttr)
        line_ += quotedField(trimBlanks(record.AttrText)) + ",";
    if (o.HashSHA256)
        line_ += quotedField(record.hashText()) + ",";
    // Each column above ends in its own comma, so the first detail with fields follows directly.
    // Details with the fields {}, {a, b} and {c} add "a","b","c": the empty one leaves firstDetail
    // true and puts in no comma.
    bool firstDetail = true;
    for (const DetailLine& detail : details) {
        // A second detail is set off from the first by a comma, so its fields stay apart.
        if (!firstDetail && !detail.Fields.empty())
            line_ += ',';
        for (std::size_t i = 0; i < detail.Fields.size(); ++i) {
            if (i > 0)
                line_ += ',';
            line_ += quotedField(detail.Fields[i]);
        }
        firstDetail = firstDetail && detail.Fields.empty();
    }
    out_.writeLine(line_);
}

void CommaDelimitedWriter::writeFolderFooter(const ListingRun& run, const std::string&)
{
    // A folder that could not be read says so in a field after its counts.
    std::string counts = decimalText(run.FolderFiles) + "," + decimalText(run.FolderBytes);
    if (run.FolderReadError != 0)
    {
        counts += ',';
        counts += quotedField(folderNotReadText(run));
    }
    // Ends the line that writeFolderHeading left open, whether or not totals are wanted.
    if (run.Options.DirOnly) {
        out_.writeLine(counts);
        return;
    }
    if (settings_.noTotals)
        return;
    // The empty line sets the counts off from the file rows; a folder without files has none to
    // set off.
    if (run.FolderFiles > 0)
        out_.endLine();
    out_.writeLine(counts);
}

void CommaDelimitedWriter::writeGrandTotals(const ListingRun& run)
{
    if (settings_.noTotals)
        return;
    out_.endLine();
    if (run.Options.IncludeSub)
        out_.writeLine("Total directories:," + decimalText(run.DirCount));
    out_.writeLine("Total files:," + decimalText(run.TotalFiles));
    out_.writeLine("Total bytes:," + decimalText(run.TotalBytes));
    if (showsUnmatchedFoldersNote(run))
        out_.writeLine(kUnmatchedFoldersNote);
}

} // namespace lw
