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

// "N folders and M files could not be read", each with the singular for exactly one and
// only where there are any; empty when all could. The command line ends with it.
std::string unreadItemsText(const ListingRun& run);

} // namespace lw
