#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "listing/detail_line.h"
#include "listing/listing_options.h"
#include "listing/listing_run.h"
#include "platform/byte_source.h"
#include "platform/locale_info.h"

namespace lw {

class MediaWorker;

struct Mp3Details {
    std::string Artist;
    std::string Album;
    std::string Title;
    std::string DurationText; // minutes:seconds, "3:05"
    std::uint64_t DurationSeconds = 0;
};

struct DocDetails {
    std::string Title;
    std::string Subject;
    std::string Author;
};

// The extension of a name from its last dot, upper-cased; empty without a dot.
std::string upperExtension(const std::string& longName);

// True when the extension occurs anywhere in the list text: ".TIF" is in ".TIFF", and a
// lone dot is in every list.
bool ExtensionInList(const std::string& extension, const std::string& list);

Mp3Details GetMP3Details(const ByteSource& file);
// `stopRequested`, when given, is asked now and then while a long summary is read.
DocDetails GetDocDetails(const ByteSource& file, const std::function<bool()>& stopRequested = {});

// The detail lines of one file, in the order version, MP3, image, document, read now from
// the file `longName` of the open folder `folderDescriptor`, through the safe regular-file
// open. A long read asks `stopRequested` now and then and gives up once it answers true.
// With every format asked for, audio and video files other than MP3, and office documents,
// e-books and PDF files other than .DOC and .XLS, are read by `media`, or by the program's own
// details worker.
std::vector<DetailLine> BuildDetailLines(int folderDescriptor, const std::string& longName, OutputKind kind,
                                         const ListingOptions& options, const LocaleInfo& locale,
                                         const std::function<bool()>& stopRequested = {},
                                         MediaWorker* media = nullptr);

// Called as a listing starts: where its options send files to the program's details worker,
// the worker starts loading its libraries now, while the listing walks its folders, instead
// of on the first file.
void prepareDetailReading(const ListingOptions& options);

} // namespace lw
