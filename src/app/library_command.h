#pragma once

#include "app/command_line_options.h"
#include "app/terminal_host.h"
#include "listing/listing_run.h"

namespace lw {

// Whether the command line asks something of the library rather than for a listing.
bool asksLibrary(const CommandLineRequest& request);
// Whether it asks two of its commands at once, which it refuses (with a message).
bool asksSeveralOfLibrary(const CommandLineRequest& request);

// --add-to-library CATALOGUE..., --find, --duplicates, --volumes, --remove-from-library.
// Exit 0 done (for --find: found), 1 nothing found or removed, 2 trouble, 130 and the like
// when cancelled: a catalogue being filed then leaves no trace.
int runLibraryCommand(const CommandLineRequest& request);

// FOLDER --add-to-library: lists the prepared run as a catalogue and files it.
int runListingIntoLibrary(const CommandLineRequest& request, ListingRun& run, TerminalHost& host);

} // namespace lw
