#pragma once

#include <string>

#include "listing/listing_run.h"

namespace lw {

// "N files; M bytes" for the folder just listed, with the singular for exactly one file.
std::string folderSummaryText(const ListingRun& run);

// "Total: ..." over the counted folders, with the directory count when subfolders are listed.
std::string grandTotalText(const ListingRun& run);

// Whether the totals carry the note on folders without matching files: with subfolders and
// an include text other than "*.*", such folders are left out silently otherwise.
bool showsUnmatchedFoldersNote(const ListingRun& run);
extern const char* const kUnmatchedFoldersNote;

// "N folders could not be read", with the singular for exactly one; empty when all could.
// The command line ends with it and the window's status bar shows it after a run.
std::string unreadFoldersText(const ListingRun& run);

} // namespace lw
