/*
 * Carries a prepared run through its folders, collecting and sorting each folder's matches before
 * handing them to the writer. With subfolders, the whole folder sequence is built and sorted
 * before the first folder is listed. Progress and counts live in the shared ListingRun, which the
 * writer reads at each call, so counters are updated before the call that shows them. A cancel
 * request sets a flag there that stays set, and every loop ends on it.
 */
#include "listing/scan_driver.h"

#include <algorithm>

#include "listing/directory_walk.h"
#include "listing/run_setup.h"
#include "listing/status_texts.h"

namespace lw {

ScanDriver::ScanDriver(ListingRun& run, ListingWriter& writer, RunHost& host, TypeNameLookup typeNames, DetailSource details)
    : run_(run), writer_(writer), host_(host), details_(std::move(details)), collector_(run, std::move(typeNames))
{
}

bool ScanDriver::checkPoint()
{
    // Input is handled first, so that a cancel press still waiting is seen by the test that
    // follows.
    host_.handlePendingInput();
    if (host_.cancelRequested())
        run_.Cancelled = true;
    return run_.Cancelled;
}

void ScanDriver::run()
{
    writer_.writeListingStart(run_);
    const FileSearch search(makeSearchCriteria(run_.Options, run_.DateFormat));
    if (!run_.Options.IncludeSub) {
        listFolderWith(search, run_.StartFolder);
    } else {
        buildFolderSequence();
        for (const DirectoryRecord& folder : folders_) {
            if (checkPoint())
                break;
            // The start folder comes with its trailing slash; a path without one gets it here, as
            // writers expect.
            std::string path = folder.Path;
            if (path.back() != '/')
                path += '/';
            host_.setStatus(status_text::kProcessingDirectory + folder.Path);
            listFolderWith(search, path);
        }
    }
    // The totals of a cancelled run would cover only part of the folders, so none are written.
    if (!run_.Cancelled)
        writer_.writeGrandTotals(run_);
}

void ScanDriver::buildFolderSequence()
{
    folders_.clear();
    // The walk adds to this list, so the start folder is put in by hand to be listed as well.
    folders_.push_back({run_.StartFolder});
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
        });
    walk.walk(run_.StartFolder, folders_);
    sortFolders(folders_, run_.Locale.collationLocale);
}

void ScanDriver::listFolderWith(const FileSearch& search, const std::string& folder)
{
    run_.FolderFiles = 0;
    run_.FolderBytes = 0;
    // This choice mirrors folderIsCounted: an early heading goes only to folders that count even
    // when empty, a late one only to folders with a match. Unless the run is cancelled, each
    // heading thus gets its footer.
    const bool eager = run_.headingIsEager();
    if (eager)
        writer_.writeFolderHeading(run_, folder);
    records_.clear();
    bool headingPending = !eager;
    search.search(folder, [&](const FoundFile& file) {
        if (headingPending) {
            writer_.writeFolderHeading(run_, folder);
            headingPending = false;
        }
        records_.push_back(collector_.makeRecord(folder, file));
        // Counted during the search, so a listing of directories only still has its file and byte
        // sums.
        ++run_.FolderFiles;
        run_.FolderBytes += file.size;
    });

    if (!run_.Options.DirOnly) {
        sortRecords();
        const bool wantDetails = details_ && (run_.Options.VerInfo || run_.Options.MP3Info || run_.Options.ImageInfo || run_.Options.MSOffice);
        const std::vector<DetailLine> noDetails;
        for (const FileRecord& record : records_) {
            if (checkPoint())
                break;
            writer_.writeFileRecord(run_, folder, record, wantDetails ? details_(folder, record) : noDetails);
        }
    }
    // After a cancel in the record loop this returns as well, so the interrupted folder gets no
    // footer and adds nothing to the totals.
    if (checkPoint())
        return;
    if (run_.folderIsCounted()) {
        ++run_.DirCount;
        writer_.writeFolderFooter(run_, folder);
    }
    // A folder that is not counted has no files, so adding its sums changes nothing.
    run_.TotalFiles += run_.FolderFiles;
    run_.TotalBytes += run_.FolderBytes;
}

void ScanDriver::sortRecords()
{
    // Equal keys keep the order in which the folder reported them.
    if (run_.Options.SortOrder == SortDirection::Descending) {
        // Comparing the other way round, rather than reversing an ascending result, is what keeps
        // equal keys in their reported order.
        std::stable_sort(records_.begin(), records_.end(), [](const FileRecord& a, const FileRecord& b) { return a.SortKey > b.SortKey; });
    } else {
        std::stable_sort(records_.begin(), records_.end(), [](const FileRecord& a, const FileRecord& b) { return a.SortKey < b.SortKey; });
    }
}

} // namespace lw
