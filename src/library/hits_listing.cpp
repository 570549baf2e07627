/*
 * Sets up a run for listing library entries and writes them folder by folder.
 * prepareLibraryListing() comes first, since the records take their date format from the run.
 * HitsListing then opens a folder when a hit's volume or folder differs from the last one's, and
 * closes it at the next change or in finish(). Hits must therefore arrive grouped by volume and
 * folder.
 */
#include "library/hits_listing.h"

#include "platform/file_times.h"
#include "platform/text_layout.h"

namespace lw {

void prepareLibraryListing(ListingRun& run, LibraryListingKind kind, const std::string& searchText, bool showHashes)
{
    run.Locale = LocaleInfo::fromSystem();
    const DisplayFormats formats = chooseDisplayFormats(run.Locale);
    run.DateTimeFormat = formats.dateTimeFormat;
    run.DateFormat = formats.dateFormat;
    run.StartTime = currentLocalTime();
    run.StartPattern = searchText;
    run.SortLabel = kind == LibraryListingKind::Entries ? "Volume, Path" : "Size (largest first), Volume, Path";
    ListingOptions& o = run.Options;
    o.ShortName = false;
    o.LongName = true;
    o.FileType = false;
    o.FileSize = true;
    o.FileDate = true;
    o.FileAttr = false;
    o.IncludeSub = false;
    o.HashSHA256 = showHashes;
    // Each comma-delimited row of entries carries its volume and folder, so that a row read
    // alone says where; a copy's row holds its volume and path in its name.
    o.CSVFullPath = kind == LibraryListingKind::Entries;
    o.CSVFullPathOption = CsvFullPath::SeparateField;
    o.DateType = DateKind::Modified;
}

LibraryRecords::LibraryRecords(const ListingRun& run) : dateTime_(run.DateTimeFormat, run.Locale) {}

// Gives back the same record each time, refilled, so the reference holds one hit's values only
// until the next call.
const FileRecord& LibraryRecords::recordOf(const LibraryHit& hit, const std::string& shownName)
{
    record_.LongName = shownName;
    record_.ShortName = shownName;
    record_.Size = hit.size;
    // The padding appends, so the previous hit's size has to be cleared first.
    record_.SizeText.clear();
    appendPaddedLeft(record_.SizeText, decimalText(hit.size), 10);
    // Division drops the fraction towards zero, which is a second too late for times before 1970:
    // -1 ns gives 0 and is corrected to -1, while exactly -1000000000 ns has no remainder and
    // stays -1.
    const std::time_t seconds = static_cast<std::time_t>(hit.modifiedNs / 1000000000 - (hit.modifiedNs % 1000000000 < 0 ? 1 : 0));
    const auto local = toLocalDosTime(seconds);
    // A time that cannot be turned into local time is shown as "N/A" and does not stop the
    // listing.
    record_.DateText = local ? dateTime_.format(*local) : "N/A";
    record_.AttrText = "    ";
    record_.Sha256 = hit.sha256;
    record_.HashNote = hit.sha256.empty() ? "not hashed" : "";
    return record_;
}

HitsListing::HitsListing(ListingRun& run, ListingWriter& writer, const std::vector<LibraryVolume>& volumes)
    : run_(run), writer_(writer), records_(run)
{
    for (const LibraryVolume& volume : volumes)
        volumes_.emplace(volume.id, volume);
    linksFiles_ = run_.Kind == OutputKind::Export && run_.Format == ExportFormat::Html;
    writer_.writeListingStart(run_);
}

HitsListing::~HitsListing() = default;

// Does nothing when no folder is open, so it can be called before the first hit and at the end of
// an empty listing.
void HitsListing::endFolder()
{
    if (!inFolder_)
        return;
    writer_.writeFolderFooter(run_, heading_);
    ++run_.DirCount;
    run_.TotalFiles += run_.FolderFiles;
    run_.TotalBytes += run_.FolderBytes;
    inFolder_ = false;
}

void HitsListing::add(const LibraryHit& hit)
{
    // A folder that comes back after another one gets a second heading and counts again in
    // DirCount.
    if (!inFolder_ || hit.volumeId != folderVolume_ || hit.folder != folderKey_) {
        endFolder();
        const auto volume = volumes_.find(hit.volumeId);
        const std::string start = volume == volumes_.end() ? std::string("/") : volume->second.startFolder;
        folder_ = start + hit.folder;
        heading_ = (volume == volumes_.end() ? std::string("[?]") : volumeTag(volume->second)) + " " + folder_;
        folderVolume_ = hit.volumeId;
        folderKey_ = hit.folder;
        run_.FolderFiles = 0;
        run_.FolderBytes = 0;
        writer_.writeFolderHeading(run_, heading_);
        inFolder_ = true;
    }
    // An HTML page gets the bare folder path, from which links can be made; the other outputs get
    // the heading with the volume's label in front.
    writer_.writeFileRecord(run_, linksFiles_ ? folder_ : heading_, records_.recordOf(hit, hit.name), {});
    ++run_.FolderFiles;
    run_.FolderBytes += hit.size;
}

void HitsListing::finish()
{
    // The last folder is still open here and must be added to the totals before they are written.
    endFolder();
    writer_.writeGrandTotals(run_);
}

} // namespace lw
