#include "library/hits_listing.h"

#include "export/export_run.h"
#include "platform/display_formats.h"
#include "platform/file_times.h"
#include "platform/text_layout.h"

namespace lw {

HitsListing::HitsListing(OutputFile& out, ExportFormat format, const std::vector<LibraryVolume>& volumes,
                         const std::string& searchText, bool showHashes)
{
    for (const LibraryVolume& volume : volumes)
        volumes_.emplace(volume.id, volume);
    run_.Locale = LocaleInfo::fromSystem();
    const DisplayFormats formats = chooseDisplayFormats(run_.Locale);
    run_.DateTimeFormat = formats.dateTimeFormat;
    run_.DateFormat = formats.dateFormat;
    dateTime_ = std::make_unique<DateTimePattern>(run_.DateTimeFormat, run_.Locale);
    run_.StartTime = currentLocalTime();
    run_.Format = format;
    run_.StartPattern = searchText;
    run_.SortLabel = "Volume, Path";
    ListingOptions& o = run_.Options;
    o.ShortName = false;
    o.LongName = true;
    o.FileType = false;
    o.FileSize = true;
    o.FileDate = true;
    o.FileAttr = false;
    o.IncludeSub = false;
    o.HashSHA256 = showHashes;
    // Each comma-delimited row carries its volume and folder, so that a row read alone says where.
    o.CSVFullPath = true;
    o.CSVFullPathOption = CsvFullPath::SeparateField;
    o.DateType = DateKind::Modified;
    // The HTML page links each file where its volume has it, for a volume that is mounted.
    linksFiles_ = format == ExportFormat::Html;
    writer_ = makeExportWriter(format, out, o);
    writer_->writeListingStart(run_);
}

HitsListing::~HitsListing() = default;

void HitsListing::endFolder()
{
    if (!inFolder_)
        return;
    writer_->writeFolderFooter(run_, heading_);
    ++run_.DirCount;
    run_.TotalFiles += run_.FolderFiles;
    run_.TotalBytes += run_.FolderBytes;
    inFolder_ = false;
}

void HitsListing::add(const LibraryHit& hit)
{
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
        writer_->writeFolderHeading(run_, heading_);
        inFolder_ = true;
    }
    record_.LongName = hit.name;
    record_.ShortName = hit.name;
    record_.Size = hit.size;
    record_.SizeText.clear();
    appendPaddedLeft(record_.SizeText, decimalText(hit.size), 10);
    const std::time_t seconds = static_cast<std::time_t>(hit.modifiedNs / 1000000000 - (hit.modifiedNs % 1000000000 < 0 ? 1 : 0));
    const auto local = toLocalDosTime(seconds);
    record_.DateText = local ? dateTime_->format(*local) : "N/A";
    record_.AttrText = "    ";
    record_.Sha256 = hit.sha256;
    record_.HashNote = hit.sha256.empty() ? "not hashed" : "";
    writer_->writeFileRecord(run_, linksFiles_ ? folder_ : heading_, record_, {});
    ++run_.FolderFiles;
    run_.FolderBytes += hit.size;
}

void HitsListing::finish()
{
    endFolder();
    writer_->writeGrandTotals(run_);
}

} // namespace lw
