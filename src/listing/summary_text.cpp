/*
 * Words the results of a run from its counters: a folder's line, the grand total and the items
 * that could not be read. The functions only read the run, so the folder's or run's counters must
 * be complete when they are called. File and byte counts in the totals take the locale's thousands
 * separator and fixed English words, while the unread items go through translation.
 */
#include "listing/summary_text.h"

#include <cstring>

#include "platform/shown_text.h"
#include "platform/text_layout.h"
#include "platform/written_error_text.h"

namespace lw {

const char* const kUnmatchedFoldersNote = "Directories with no files matching the specification are not listed or counted in the total.";

std::string folderSummaryText(const ListingRun& run)
{
    const std::string& sep = run.Locale.thousandsSeparator;
    return groupedText(run.FolderFiles, sep) + (run.FolderFiles == 1 ? " file; " : " files; ") + groupedText(run.FolderBytes, sep) + " bytes"
        + folderNotReadMark(run);
}

std::string folderNotReadText(const ListingRun& run)
{
    return run.FolderReadError == 0 ? std::string() : std::string("not read: ") + writtenErrorText(run.FolderReadError);
}

std::string folderNotReadMark(const ListingRun& run)
{
    return run.FolderReadError == 0 ? std::string() : " (" + folderNotReadText(run) + ")";
}

std::string grandTotalText(const ListingRun& run)
{
    const std::string& sep = run.Locale.thousandsSeparator;
    std::string text = "Total: ";
    if (run.Options.IncludeSub)
        text += decimalText(run.DirCount) + " directories;  ";
    return text + groupedText(run.TotalFiles, sep) + " files;  " + groupedText(run.TotalBytes, sep) + " bytes";
}

bool showsUnmatchedFoldersNote(const ListingRun& run)
{
    return run.Options.IncludeSub && !run.includesEverything();
}

std::string unreadItemsText(const ListingRun& run)
{
    const std::uint64_t folders = run.UnreadFolders;
    // ReadErrors includes the unread folders, so the files are the rest: 5 errors with 2 unread
    // folders leave 3 files. The subtraction is unsigned, so UnreadFolders must not exceed
    // ReadErrors.
    const std::uint64_t files = run.ReadErrors - run.UnreadFolders;
    std::string text;
    if (folders > 0)
        text = withArguments(folders == 1 ? translate("lw::SummaryText", "%1 folder") : translate("lw::SummaryText", "%1 folders"),
                             {decimalText(folders)});
    if (files > 0) {
        const std::string fileText =
            withArguments(files == 1 ? translate("lw::SummaryText", "%1 file") : translate("lw::SummaryText", "%1 files"), {decimalText(files)});
        // With both kinds present the counted phrases are joined first, as in "2 folders and 3
        // files", and the closing words are added once around the result.
        text = text.empty() ? fileText : withArguments(translate("lw::SummaryText", "%1 and %2"), {text, fileText});
    }
    return text.empty() ? text : withArguments(translate("lw::SummaryText", "%1 could not be read"), {text});
}

} // namespace lw
