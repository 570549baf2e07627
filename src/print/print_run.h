#pragma once

#include <functional>

#include "listing/detail_line.h"
#include "listing/listing_writer.h"
#include "listing/run_host.h"
#include "print/canvas.h"
#include "scan/file_collection.h"

namespace lw {

enum class PrintOutcome { Completed, Cancelled };

// The detail lines of a printed listing (the version list that includes ".SYS"), read
// from each file as its row is drawn.
DetailSource printDetails(const ListingRun& run);

// Lays out a prepared run on the canvas: the heading of page 1, every folder through the
// scan driver, and unless cancelled the grand totals. The status panels show the folder
// being printed and " Cancel" while the run lasts; the caller reports the end.
PrintOutcome layOutListing(ListingRun& run, Canvas& canvas, RunHost& host, TypeNameLookup typeNames = {},
                           DetailSource details = {});

// Lays out pieces that do not come from a folder walk (the library's search results, its
// duplicates) on the canvas: `write` hands them to the page writer it is given, from the
// listing's start to its grand totals, as the scan driver would. `run` is prepared as for
// any listing (its options, locale and heading texts).
void layOutPieces(ListingRun& run, Canvas& canvas, const std::function<void(ListingWriter& pages)>& write);

} // namespace lw
