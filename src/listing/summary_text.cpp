#include "listing/summary_text.h"

#include <cstring>

#include "platform/text_layout.h"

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
    return run.FolderReadError == 0 ? std::string() : std::string("not read: ") + std::strerror(run.FolderReadError);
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

std::string unreadFoldersText(const ListingRun& run)
{
    if (run.UnreadFolders == 0)
        return {};
    return decimalText(run.UnreadFolders) + (run.UnreadFolders == 1 ? " folder" : " folders") + " could not be read";
}

} // namespace lw
