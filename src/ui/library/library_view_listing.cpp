/*
 * Turns the view chosen in the Library window into a printed or exported listing. The run is
 * readied first and the print choices are laid over its options. Then one of three branches reads
 * the database and passes each row straight to a listing object, which works on the shared run and
 * writer. No branch gathers the search hits or duplicate groups into a list of its own first.
 */
#include "ui/library/library_view_listing.h"

#include "library/duplicates_listing.h"
#include "library/hits_listing.h"
#include "library/library_browse.h"
#include "library/library_duplicates.h"
#include "library/library_search.h"

namespace lw {

void prepareViewListing(ListingRun& run, const LibraryViewRequest& request)
{
    const bool duplicates = request.view == LibraryView::Duplicates;
    prepareLibraryListing(run, duplicates ? LibraryListingKind::Duplicates : LibraryListingKind::Entries, request.heading,
                          duplicates);
}

void takePrintChoices(ListingOptions& options, const ListingOptions& chosen)
{
    options.FontName = chosen.FontName;
    options.FontSizeIndex = chosen.FontSizeIndex;
    if (chosen.Orientation)
        options.Orientation = chosen.Orientation;
    // The page layout decides what the columns give: names shown in full take one column.
    if (chosen.Columns)
        options.Columns = chosen.Columns;
    options.PrintShade = chosen.PrintShade;
}

void writeViewListing(LibraryDatabase& db, const LibraryViewRequest& request, ListingRun& run, ListingWriter& writer,
                      const std::function<void()>& rowDone)
{
    switch (request.view) {
    case LibraryView::Folder: {
        HitsListing listing(run, writer, request.volumes);
        for (const LibraryFolder& below : volumeFolders(db, request.volumeId)) {
            // Folder paths end in a slash, so "a/b/" takes itself and "a/b/c/" but not "a/bc/". An
            // empty folder is a prefix of every path and takes the whole volume.
            if (!below.path.starts_with(request.folder))
                continue;
            for (const LibraryHit& entry : folderEntries(db, below, request.volumeId)) {
                listing.add(entry);
                // A throw from here leaves the function before finish() is reached, so a stopped
                // listing is never finished.
                rowDone();
            }
        }
        listing.finish();
        break;
    }
    case LibraryView::Found: {
        LibrarySearch search;
        search.masks = request.masks;
        HitsListing listing(run, writer, request.volumes);
        searchLibrary(db, search, [&](const LibraryHit& hit) {
            listing.add(hit);
            rowDone();
        });
        listing.finish();
        break;
    }
    case LibraryView::Duplicates: {
        DuplicatesListing listing(run, writer, request.volumes);
        findDuplicates(db, [&](const DuplicateGroup& group) {
            listing.add(group);
            rowDone();
        });
        listing.finish();
        break;
    }
    }
}

} // namespace lw
