#pragma once

#include <string>
#include <vector>

#include "listing/detail_line.h"
#include "listing/listing_options.h"
#include "listing/listing_run.h"
#include "platform/locale_info.h"

namespace lw {

struct Mp3Details {
    std::string Artist;
    std::string Album;
    std::string Title;
    std::string DurationText; // minutes:seconds, "3:05"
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

Mp3Details GetMP3Details(const std::string& path);
DocDetails GetDocDetails(const std::string& path);

// The detail lines of one file, in the order version, MP3, image, document, read now from
// the file at folder + longName (folder ends in "/").
std::vector<DetailLine> BuildDetailLines(const std::string& folder, const std::string& longName, OutputKind kind,
                                         const ListingOptions& options, const LocaleInfo& locale);

} // namespace lw
