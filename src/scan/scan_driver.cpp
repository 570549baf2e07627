#include "scan/scan_driver.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <numeric>
#include <sys/stat.h>
#include <thread>

#include "listing/run_setup.h"
#include "listing/status_texts.h"
#include "platform/directory_entries.h"
#include "platform/open_file_limit.h"
#include "platform/shown_text.h"
#include "scan/directory_walk.h"
#include "scan/folder_order.h"
#include "scan/key_order.h"

namespace lw {
namespace {

// While the caches hold the tree, one worker keeps ahead of the writer and more cost a
// little processor time; once the disk makes them wait, several folders asked for at once
// are served together. Eight serve both, as measured on a cold and a warm tree.
constexpr unsigned kReadAheadWorkers = 8;
// Hashing and reading details keep every worker's processor busy: then there is one for
// each processor.
unsigned contentWorkers()
{
    return std::max(kReadAheadWorkers, std::thread::hardware_concurrency());
}
// Folders searched ahead: enough to cover a run of small folders; few enough that their
// descriptors leave room for the folders kept open for later.
constexpr std::size_t kMostFoldersAhead = 512;
const std::vector<DetailLine> kNoDetails;

} // namespace

ScanDriver::ScanDriver(ListingRun& run, ListingWriter& writer, RunHost& host, TypeNameLookup typeNames, DetailSource details)
    : run_(run)
    , writer_(writer)
    , host_(host)
    , details_(std::move(details))
    , collector_(run, std::move(typeNames), writer.recordNeeds())
    , folders_(run.StartFolder)
    , descriptors_(folders_, folderDescriptorBudget())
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
    if (run_.Cancelled)
        cancelled_ = true;
    return run_.Cancelled;
}

void ScanDriver::reportFailure(std::uint32_t folder, const std::string& entryName, int error)
{
    // A folder the walk could not read mostly fails its search too: one report is enough.
    if (entryName.empty() && !failedFolders_.insert(folder).second)
        return;
    reportProblem(folder, entryName,
                  entryName.empty() ? QT_TRANSLATE_NOOP("lw::Scan", "cannot read folder %1: %2") : QT_TRANSLATE_NOOP("lw::Scan", "cannot read %1: %2"),
                  std::strerror(error), error);
}

void ScanDriver::reportProblem(std::uint32_t folder, const std::string& entryName, const char* pattern, const std::string& why, int error)
{
    ++run_.ReadErrors;
    if (entryName.empty())
        ++run_.UnreadFolders;
    const std::string path = folders_.path(folder);
    const std::string item = entryName.empty() ? path : path + (path.back() == '/' ? "" : "/") + entryName;
    host_.reportReadError(withArguments(translate("lw::Scan", pattern), {item, why}));
    if (error != 0)
        writer_.noteUnreadable(run_, path, entryName, error);
}

void ScanDriver::reportUnhashed(std::uint32_t folder, std::string_view name, const ContentHash& hash)
{
    // Either way the catalogue lacks the file's digest, and a check against it would be
    // incomplete: as much a failure as a file that could not be read.
    if (hash.outcome == ContentHash::Outcome::Unreadable) {
        const int error = hash.error != 0 ? hash.error : EIO;
        reportProblem(folder, std::string(name), QT_TRANSLATE_NOOP("lw::Scan", "cannot read %1: %2"), std::strerror(error), error);
    } else if (hash.outcome == ContentHash::Outcome::Changed) {
        reportProblem(folder, std::string(name), QT_TRANSLATE_NOOP("lw::Scan", "cannot hash %1: %2"),
                      translate("lw::Scan", "it changed while it was read"), 0);
    }
}

void ScanDriver::run()
{
    run_.ReadErrors = 0;
    run_.UnreadFolders = 0;
    cancelled_ = false;
    writer_.writeListingStart(run_);
    std::vector<std::uint32_t> sequence;
    if (!run_.Options.IncludeSub) {
        identifyStartFolder(folders_, descriptors_);
        sequence = {0};
    } else {
        sequence = buildFolderSequence();
    }
    if (!run_.Cancelled)
        listFolders(std::move(sequence));
    if (!run_.Cancelled)
        writer_.writeGrandTotals(run_);
}

std::vector<std::uint32_t> ScanDriver::buildFolderSequence()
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
    walk.walk(folders_, descriptors_, fileSystems_);
    if (run_.Cancelled)
        return {};
    return sortFolders(folders_, run_.Locale.collationLocale, [this] { return checkPoint(); });
}

void ScanDriver::listFolders(std::vector<std::uint32_t> sequence)
{
    SearchCriteria criteria = makeSearchCriteria(run_.Options, run_.DateFormat);
    criteria.linksAsThemselves = run_.keepsFileFacts();
    criteria.leftOut = run_.OutputFiles;
    const FileSearch search(std::move(criteria));
    const std::size_t window = std::clamp<std::size_t>(descriptors_.capacity() / 4, 1, kMostFoldersAhead);
    const bool readsContent = run_.hashesContent() || readsDetails();
    const unsigned workers = readAheadWorkers_ ? *readAheadWorkers_ : readsContent ? contentWorkers() : kReadAheadWorkers;
    FolderReadAhead reader(folders_, descriptors_, fileSystems_, search, std::move(sequence), cancelled_,
                           [this] { checkPoint(); }, workers, window, run_.hashesContent(), hashFileContent,
                           readsDetails() ? details_ : DetailSource {});
    for (std::size_t position = 0; position < reader.size(); ++position) {
        if (run_.Options.IncludeSub)
            host_.setStatus(status_text::kProcessingDirectory + folders_.path(reader.folderAt(position)));
        host_.setProgress({position, reader.size(), run_.TotalFiles});
        if (checkPoint() || !listFolder(reader, position))
            break;
        host_.setProgress({position + 1, reader.size(), run_.TotalFiles});
    }
}

bool ScanDriver::listFolder(FolderReadAhead& reader, std::size_t position)
{
    const std::uint32_t index = reader.folderAt(position);
    const std::string folder = searchPath(folders_, index);
    const FolderReadAhead::OpenFolder* opened = reader.open(position);
    if (!opened)
        return false;
    run_.FolderReadError = 0;
    if (opened->handle.descriptor < 0) {
        const bool pseudo = isPseudoFileSystem(fileSystems_.typeOf(folders_[index].Device, -1));
        if (isReportableFailure(opened->handle.error, FailedItem::Folder, pseudo)) {
            reportFailure(index, {}, opened->handle.error);
            run_.FolderReadError = opened->handle.error;
        }
    }
    run_.FolderFiles = 0;
    run_.FolderBytes = 0;
    if (run_.keepsFileFacts())
        run_.Folder = folderFacts(index, opened->handle.descriptor);
    if (!collectMatches(reader, position, folder))
        return false;
    const SearchOutcome& outcome = reader.outcome(position);
    if (outcome.error != 0) {
        reportFailure(index, outcome.entryName, outcome.error);
        if (outcome.entryName.empty())
            run_.FolderReadError = outcome.error;
    }
    if (headingWaitsForSearch() && (run_.headingIsEager() || run_.FolderFiles > 0))
        writer_.writeFolderHeading(run_, folder);
    writeRecords(folder);
    if (checkPoint())
        return false;
    if (run_.folderIsCounted()) {
        ++run_.DirCount;
        writer_.writeFolderFooter(run_, folder);
    }
    run_.TotalFiles += run_.FolderFiles;
    run_.TotalBytes += run_.FolderBytes;
    reader.finish(position);
    return true;
}

FolderFacts ScanDriver::folderFacts(std::uint32_t index, int descriptor) const
{
    struct stat info {};
    // A folder that did not open is examined by its path: a rare case, worth no descriptor.
    const bool known = descriptor >= 0 ? ::fstat(descriptor, &info) == 0
                                       : ::fstatat(AT_FDCWD, folders_.path(index).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    return known ? folderFactsOf(info) : FolderFacts {};
}

// Keeps the folder's matches as the workers hand them on; false on Cancel.
bool ScanDriver::collectMatches(FolderReadAhead& reader, std::size_t position, const std::string& folder)
{
    const bool eager = run_.headingIsEager() && !headingWaitsForSearch();
    if (eager)
        writer_.writeFolderHeading(run_, folder);
    bool headingPending = !eager && !headingWaitsForSearch();
    kept_.clear();
    keptTexts_.clear();
    keptFacts_.clear();
    keptDetails_.clear();
    const bool keepsDetails = readsDetails();
    const bool keepsFacts = run_.keepsFileFacts();
    // Type lookups read files: each one is a check point, so Cancel is seen at once even
    // in a folder of many thousand files.
    const bool costlyMatches = collector_.looksUpTypeNames();
    MatchBatch batch;
    while (reader.nextBatch(position, batch)) {
        host_.setProgress({position, reader.size(), run_.TotalFiles + run_.FolderFiles});
        if (checkPoint())
            return false;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (costlyMatches && checkPoint())
                return false;
            if (headingPending) {
                writer_.writeFolderHeading(run_, folder);
                headingPending = false;
            }
            const FoundFile& file = batch.fileAt(i);
            const std::optional<ContentHash>& hash = batch.matches[i].hash;
            if (hash)
                reportUnhashed(reader.folderAt(position), file.name, *hash);
            kept_.push_back(collector_.keep(file, keptTexts_, hash));
            if (keepsFacts)
                keptFacts_.push_back(factsOf(file));
            if (keepsDetails)
                keptDetails_.push_back(batch.details.empty() ? std::vector<DetailLine> {} : std::move(batch.details[i]));
            ++run_.FolderFiles;
            run_.FolderBytes += file.size;
        }
    }
    return !checkPoint();
}

bool ScanDriver::readsDetails() const
{
    const ListingOptions& o = run_.Options;
    return details_ && !o.DirOnly && (o.VerInfo || o.MP3Info || o.ImageInfo || o.MSOffice);
}

void ScanDriver::writeRecords(const std::string& folder)
{
    if (run_.Options.DirOnly || !sortRecords())
        return;
    if (writer_.wantsFolderValues() && !kept_.empty()) {
        FolderValues values;
        values.names.reserve(kept_.size());
        const bool types = run_.Options.FileType;
        for (const KeptFile& kept : kept_) {
            values.largestSize = std::max(values.largestSize, kept.size);
            values.names.push_back(kept.name(keptTexts_));
            if (types)
                values.typeNames.push_back(kept.typeName(keptTexts_));
        }
        writer_.writeFolderValues(run_, values);
    }
    for (const std::uint32_t at : order_) {
        if (checkPoint())
            return;
        collector_.fillRecord(kept_[at], keptTexts_, record_);
        if (!keptFacts_.empty())
            record_.Facts = keptFacts_[at];
        // The details were read ahead with the matches (folder_read_ahead.h).
        writer_.writeFileRecord(run_, folder, record_, keptDetails_.empty() ? kNoDetails : keptDetails_[at]);
    }
}

// Returns false when Cancel came during the sort.
bool ScanDriver::sortRecords()
{
    // Equal keys keep the order in which the folder reported them. The records stay where
    // they are and their numbers are sorted: a huge folder's records are not moved about.
    order_.resize(kept_.size());
    std::iota(order_.begin(), order_.end(), 0u);
    if (!collector_.makesSortKeys())
        return !checkPoint();
    return orderByKeys(
        order_, [this](std::uint32_t at) { return kept_[at].sortKey(keptTexts_); },
        run_.Options.SortOrder == SortDirection::Descending, [this] { return checkPoint(); });
}

} // namespace lw
