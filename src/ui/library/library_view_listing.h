#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "library/library_volume.h"
#include "listing/listing_options.h"

namespace lw {

class LibraryDatabase;
class ListingWriter;
struct ListingRun;

// What Print, Preview and Export of the Library window take: the folder chosen on the left
// with the folders below it, the files the search found, or the files kept more than once.
enum class LibraryView { Folder, Found, Duplicates };

// A view as it stood when a command took it, so that the listing no longer depends on the
// window: it is written on a thread of its own while the user goes on in the window.
struct LibraryViewRequest {
    LibraryView view = LibraryView::Found;
    std::int64_t volumeId = 0;
    std::string folder; // below the volume's start folder (Folder)
    std::string masks;  // as the search takes them (Found)
    std::string heading; // what the listing's heading says it holds
    std::vector<LibraryVolume> volumes;
};

// Readies `run` for the view's listing; the caller sets the output's kind and format.
void prepareViewListing(ListingRun& run, const LibraryViewRequest& request);

// Takes the main window's choices of how printed pages look onto a view's options: the font
// and its size, the orientation, the page columns and the shading of alternate lines. What a
// row holds stays the library's own; a radio group that selects nothing keeps the default.
void takePrintChoices(ListingOptions& options, const ListingOptions& chosen);

// Writes the view through `writer` (which `run` was readied for), read from `db`, calling
// `rowDone` after each entry (each group of copies for the duplicates), which may throw to
// stop. Throws LibraryError.
void writeViewListing(LibraryDatabase& db, const LibraryViewRequest& request, ListingRun& run, ListingWriter& writer,
                      const std::function<void()>& rowDone);

} // namespace lw
