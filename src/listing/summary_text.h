#pragma once

#include <string>

#include "listing/listing_run.h"

namespace lw {

// "N files; M bytes" for the folder just listed, with the singular for exactly one file,
// and its not-read mark where it has one.
std::string folderSummaryText(const ListingRun& run);

// "not read: " and the system's message for a folder whose contents could not be read
// (whole or in part), empty for a folder that was read: its counts are then no more than
// what could be read, and its line must not pass for an empty folder's.
std::string folderNotReadText(const ListingRun& run);
// The same as the listings put it after a folder's counts: " (not read: ...)", or empty.
std::string folderNotReadMark(const ListingRun& run);

// "Total: ..." over the counted folders, with the directory count when subfolders are listed.
std::string grandTotalText(const ListingRun& run);

// Whether the totals carry the note on folders without matching files: with subfolders and
// an include text other than "*.*", such folders are left out silently otherwise.
bool showsUnmatchedFoldersNote(const ListingRun& run);
extern const char* const kUnmatchedFoldersNote;

// "N folders and M files could not be read", each with the singular for exactly one and
// only where there are any, in the user's language; empty when all could. The command line
// ends with it.
std::string unreadItemsText(const ListingRun& run);

} // namespace lw
