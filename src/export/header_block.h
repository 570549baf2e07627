#pragma once

#include <string>
#include <string_view>

#include "export/output_file.h"
#include "listing/listing_run.h"

namespace lw {

// How the header block differs between the formats: the separator between pieces, the
// HTML markup around its lines, and how outside texts are made safe for the format.
struct HeaderBlockStyle {
    std::string separator = "      ";
    bool html = false;
    std::string htmlTableTag; // the table the block hands over to, opened at its end
    bool commaDelimitedColumnLine = false; // "Directory,Files,Bytes" in directories-only files
    std::string (*quoteText)(std::string_view) = nullptr; // nullptr: written as they are
};

// The block that opens every export file, ending with its empty line.
void writeHeaderBlock(OutputFile& out, const ListingRun& run, const HeaderBlockStyle& style);

} // namespace lw
