/*
 * Writes groups of equal files through a general listing writer by letting each group stand in for
 * a folder: its heading takes the folder's place and its copies are the file rows. The constructor
 * writes the start, add() one whole group, and finish() the totals, in that order. Counts are kept
 * in the shared run, which is passed to the writer with each call.
 */
#include "library/duplicates_listing.h"

#include "export/export_run.h"
#include "export/html_writer.h"
#include "platform/text_layout.h"

namespace lw {

// Needs at least one copy, as it reads the first and subtracts one from the count. Three copies of
// 700 bytes take 700 * 2 = 1400 bytes beyond one. The size is widened to ByteTotal before
// multiplying.
std::string duplicateGroupHeading(const DuplicateGroup& group, const std::string& sep)
{
    const std::uint64_t copies = group.copies.size();
    // The hash last: on a page, a line too long for it breaks inside the hash, not the words.
    return group.copies.front().name + ": " + groupedText(copies, sep) + " copies of " + groupedText(group.size, sep) + " bytes, " +
           groupedText(static_cast<ByteTotal>(group.size) * (copies - 1), sep) + " bytes beyond one; " +
           (group.byContent ? "same content, SHA-256 " + group.copies.front().sha256 : std::string("same name and size, not hashed"));
}

DuplicatesListing::DuplicatesListing(ListingRun& run, ListingWriter& writer, const std::vector<LibraryVolume>& volumes)
    : run_(run), writer_(writer), records_(run)
{
    for (const LibraryVolume& volume : volumes)
        volumes_.emplace(volume.id, volume);
    writer_.writeListingStart(run_);
}

void DuplicatesListing::add(const DuplicateGroup& group)
{
    ++groups_;
    const std::string heading = duplicateGroupHeading(group, run_.Locale.thousandsSeparator);
    run_.FolderFiles = 0;
    run_.FolderBytes = 0;
    writer_.writeFolderHeading(run_, heading);
    for (const LibraryHit& copy : group.copies) {
        const auto volume = volumes_.find(copy.volumeId);
        // A copy whose volume is not in the list is still written, with "[?]" for its label and
        // "/" for the unknown start folder.
        const std::string where = volume == volumes_.end() ? "[?] /" + copy.folder + copy.name
                                                           : volumeTag(volume->second) + " " + volume->second.startFolder + copy.folder + copy.name;
        writer_.writeFileRecord(run_, heading, records_.recordOf(copy, where), {});
        ++run_.FolderFiles;
        run_.FolderBytes += copy.size;
    }
    // The footer is written while the run still holds this group's counts; only then are they
    // added to the totals, where DirCount counts groups.
    writer_.writeFolderFooter(run_, heading);
    ++run_.DirCount;
    run_.TotalFiles += run_.FolderFiles;
    run_.TotalBytes += run_.FolderBytes;
}

void DuplicatesListing::finish()
{
    writer_.writeGrandTotals(run_);
}

std::unique_ptr<ListingWriter> makeLibraryExportWriter(LibraryListingKind kind, ExportFormat format, OutputFile& out,
                                                       const ListingOptions& options)
{
    // Only duplicates as HTML need their own settings; everything else gets the usual export
    // writer.
    if (kind == LibraryListingKind::Duplicates && format == ExportFormat::Html) {
        HtmlSettings settings = HtmlSettings::from(options);
        settings.linkNames = false;
        return std::make_unique<HtmlWriter>(out, settings);
    }
    return makeExportWriter(format, out, options);
}

} // namespace lw
