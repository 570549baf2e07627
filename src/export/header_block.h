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
    bool commaDelimitedColumnLine = false; // "Directory,Files,Bytes" in directories-only files
    std::string (*quoteText)(std::string_view) = nullptr; // nullptr: written as they are
};

// The block that opens every export file, ending with its empty line.
void writeHeaderBlock(OutputFile& out, const ListingRun& run, const HeaderBlockStyle& style);

// The folder path as listings show it: without its trailing "/", except the root "/".
std::string displayPath(const std::string& folder);

// Tree-style indent level: 0 for the start folder, one more per level below it.
std::size_t treeDepth(const std::string& displayPath, const std::string& startPattern);

// The text after the last "/" of a display path.
std::string lastComponent(const std::string& displayPath);

} // namespace lw
