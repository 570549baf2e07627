#include "scan/scan_driver.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "listing/run_setup.h"
#include "listing/status_texts.h"
#include "platform/directory_entries.h"
#include "platform/open_file_limit.h"
#include "platform/processor_count.h"
#include "scan/directory_walk.h"
#include "scan/folder_order.h"
#include "scan/key_order.h"

namespace lw {
namespace {

// More threads gain nothing once the writer is the slower side.
constexpr unsigned kMostReadAheadWorkers = 7;
// Folders searched ahead: enough to cover a run of small folders and, on a cold cache, to
// keep every worker busy while one folder keeps the disk waiting; few enough that their
// descriptors leave room for the folders kept open for later.
constexpr std::size_t kMostFoldersAhead = 512;
// The walk's readings kept for the searches: about half a million entries of average names.
constexpr std::size_t kMostKeptEntryBytes = std::size_t {24} << 20;

} // namespace

ScanDriver::ScanDriver(ListingRun& run, ListingWriter& writer, RunHost& host, TypeNameLookup typeNames, DetailSource details)
    : run_(run)
    , writer_(writer)
    , host_(host)
    , details_(std::move(details))
    , collector_(run, std::move(typeNames))
    , folders_(run.StartFolder)
    , descriptors_(folders_, folderDescriptorBudget())
    , keptEntries_(kMostKeptEntryBytes)
    , readAheadWorkers_(std::min(usableProcessors() - 1, kMostReadAheadWorkers))
{
    if (run_.StartFolderOpened) {
        if (const int start = run_.StartFolderOpened->reopen(); start >= 0)
            descriptors_.adopt(0, start);
    }
}

bool ScanDriver::checkPoint()
{
    host_.handlePendingInput();
    if (host_.cancelRequested())
        run_.Cancelled = true;
    if (run_.Cancelled && reader_)
        reader_->stop();
    return run_.Cancelled;
}

void ScanDriver::reportFailure(std::uint32_t folder, const std::string& entryName, int error)
{
    // A folder the walk could not read mostly fails its search too: one report is enough.
    if (entryName.empty() && !failedFolders_.insert(folder).second)
        return;
    ++run_.ReadErrors;
    if (entryName.empty())
        ++run_.UnreadFolders;
    const std::string path = folders_.path(folder);
    const std::string what = entryName.empty() ? "folder " + path : path + (path.back() == '/' ? "" : "/") + entryName;
    host_.reportReadError("cannot read " + what + ": " + std::strerror(error));
}

void ScanDriver::run()
{
    run_.ReadErrors = 0;
    run_.UnreadFolders = 0;
    writer_.writeListingStart(run_);
    const FileSearch search(makeSearchCriteria(run_.Options, run_.DateFormat));
    const std::size_t window = std::clamp<std::size_t>(descriptors_.capacity() / 4, 1, kMostFoldersAhead);
    FolderReadAhead reader(folders_, descriptors_, fileSystems_, keptEntries_, search, readAheadWorkers_, window);
    reader_ = &reader;
    std::vector<std::uint32_t> sequence;
    if (!run_.Options.IncludeSub) {
        identifyStartFolder(folders_, descriptors_);
        sequence = {0};
    } else {
        sequence = buildFolderSequence(reader);
    }
    listFolders(reader, std::move(sequence));
    reader_ = nullptr;
    if (!run_.Cancelled)
        writer_.writeGrandTotals(run_);
}

std::vector<std::uint32_t> ScanDriver::buildFolderSequence(FolderReadAhead& reader)
{
    run_.DirsFound = 0;
    DirectoryWalkRules rules;
    rules.levels = *run_.Options.Levels;
    rules.baseSlashes = countSlashes(run_.StartPattern);
    rules.includeHidden = run_.Options.IncludeHidden;
    DirectoryWalk walk(
        rules, [this] { return checkPoint(); },
        [this] {
            ++run_.DirsFound;
            host_.setStatus(status_text::kRetrievingDirectoryNames + std::to_string(run_.DirsFound));
        },
        [this](std::uint32_t folder, int error) { reportFailure(folder, {}, error); });
    walk.keepEntriesIn(keptEntries_);
    walk.onFolderRead([&](std::uint32_t folder, std::uint64_t entries) {
        if (walk.metDiskWaits())
            reader.expectDiskWaits();
        else
            reader.searchEarly(folder, entries);
    });
    if (coldFromStart_)
        walk.warmFoldersAtOnce();
    walk.walk(folders_, descriptors_, fileSystems_);
    if (walk.metDiskWaits())
        reader.expectDiskWaits();
    if (run_.Cancelled)
        return {};
    return sortFolders(folders_, run_.Locale.collationLocale, [this] { return checkPoint(); });
}

void ScanDriver::listFolders(FolderReadAhead& reader, std::vector<std::uint32_t> sequence)
{
    reader.follow(std::move(sequence));
    // The start folder alone has no check point of its own before it.
    const bool checkEachFolder = run_.Options.IncludeSub;
    for (std::size_t position = 0; position < reader.size(); ++position) {
        if (checkEachFolder && checkPoint())
            break;
        listFolder(reader, position);
    }
}

void ScanDriver::listFolder(FolderReadAhead& reader, std::size_t position)
{
    const std::uint32_t index = reader.folderAt(position);
    if (run_.Options.IncludeSub)
        host_.setStatus(status_text::kProcessingDirectory + folders_.path(index));
    const std::string path = searchPath(folders_, index);
    const auto opened = reader.open(position);
    if (opened.handle.descriptor < 0) {
        const bool pseudo = isPseudoFileSystem(fileSystems_.typeOf(folders_[index].Device, -1));
        if (isReportableFailure(opened.handle.error, FailedItem::Folder, pseudo))
            reportFailure(index, {}, opened.handle.error);
    }
    listFolderWith(reader, position, opened.searchedAs(path), path);
    reader.finish(position);
}

void ScanDriver::listFolderWith(FolderReadAhead& reader, std::size_t position, const SearchFolder& where, const std::string& folder)
{
    const std::uint32_t index = reader.folderAt(position);
    run_.FolderFiles = 0;
    run_.FolderBytes = 0;
    const bool eager = run_.headingIsEager();
    if (eager)
        writer_.writeFolderHeading(run_, folder);
    kept_.clear();
    keptTexts_.clear();
    bool headingPending = !eager;
    // A folder that cannot be opened is searched as empty.
    if (where.descriptor >= 0) {
        // Type lookups read files: each one is a check point, so Cancel is seen at once even
        // in a folder of many thousand files.
        const bool costlyMatches = collector_.looksUpTypeNames();
        const SearchOutcome outcome = reader.search(
            position, where,
            [&](const FoundFile& file) {
                if (costlyMatches && checkPoint())
                    return false;
                if (headingPending) {
                    writer_.writeFolderHeading(run_, folder);
                    headingPending = false;
                }
                kept_.push_back(collector_.keep(file, keptTexts_));
                ++run_.FolderFiles;
                run_.FolderBytes += file.size;
                return true;
            },
            [this] { return checkPoint(); });
        if (outcome.error != 0)
            reportFailure(index, outcome.entryName, outcome.error);
    }

    if (!run_.Options.DirOnly && !run_.Cancelled && sortRecords()) {
        // The contents of a pseudo file system's files are no data: no details there.
        const bool wantDetails = details_ && !isPseudoFileSystem(where.fileSystemType)
            && (run_.Options.VerInfo || run_.Options.MP3Info || run_.Options.ImageInfo || run_.Options.MSOffice);
        const DetailFile detailFile {where.descriptor, [this] { return checkPoint(); }};
        for (const std::uint32_t at : order_) {
            if (checkPoint())
                break;
            const KeptFile& kept = kept_[at];
            collector_.fillRecord(kept, keptTexts_, record_);
            const FileRecord& record = record_;
            const std::vector<DetailLine> details = wantDetails ? details_(detailFile, record) : std::vector<DetailLine> {};
            // Cancel during the reads: the row is not written with what they left out.
            if (run_.Cancelled)
                break;
            writer_.writeFileRecord(run_, folder, record, details);
        }
    }
    if (checkPoint())
        return;
    if (run_.folderIsCounted()) {
        ++run_.DirCount;
        writer_.writeFolderFooter(run_, folder);
    }
    run_.TotalFiles += run_.FolderFiles;
    run_.TotalBytes += run_.FolderBytes;
}

// Returns false when Cancel came during the sort.
bool ScanDriver::sortRecords()
{
    // Equal keys keep the order in which the folder reported them. The records stay where
    // they are and their numbers are sorted: a huge folder's records are not moved about.
    order_.resize(kept_.size());
    std::iota(order_.begin(), order_.end(), 0u);
    return orderByKeys(
        order_, [this](std::uint32_t at) { return kept_[at].sortKey(keptTexts_); },
        run_.Options.SortOrder == SortDirection::Descending, [this] { return checkPoint(); });
}

} // namespace lw
