#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "compare/catalogue_entry.h"

namespace lw {

// One line of a catalogue after the run line, read into the facts a comparison uses.
struct CatalogueLine {
    enum class Kind { Folder, File, FolderEnd, Totals };
    Kind kind = Kind::File;
    std::string path;     // folder and folderEnd: the relative folder path, exact bytes
    CatalogueEntry file;  // file
    CatalogueFolder folder;   // folder
    std::uint64_t files = 0;
    std::string bytes;    // folderEnd: decimal digits without leading zeros, of any length
};

// Reads catalogue lines with simdjson's on-demand parser, one parser for every line. Checks
// what a comparison relies on: the kind is known, the fields each kind needs are there and
// of their type, a type is one the writer makes, and texts whose exact bytes matter are read
// from their base64 form where the catalogue kept one. Throws CatalogueError naming the line.
class CatalogueLineParser {
public:
    CatalogueLineParser();
    ~CatalogueLineParser();

    // `line` must be followed by at least kPadding readable bytes.
    const CatalogueLine& parse(std::string_view line, std::int64_t lineNumber);

    static const std::size_t kPadding;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Whether `type` is a file type the catalogue writer makes.
bool isKnownFileType(std::string_view type);

} // namespace lw
