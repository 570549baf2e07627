#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <QByteArray>

#include "compare/catalogue_entry.h"
#include "listing/listing_options.h"

class QFile;

namespace lw {

// A catalogue that cannot be used: missing, cut short, of a newer format, or not one at all.
class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A catalogue opened for a comparison. Opening reads it once through, line by line, each
// line with Qt's JSON reader: it checks that every line is a catalogue line and that the
// last is the totals, reads the run's options and start folder, and keeps where each
// folder's lines begin. A folder's files are read again from there when they are wanted,
// so memory holds the folder index and one folder, never the whole catalogue.
class CatalogueReader {
public:
    explicit CatalogueReader(const std::string& path); // throws CatalogueError
    ~CatalogueReader();

    const std::string& startFolder() const { return startFolder_; } // exact bytes, ends in "/"
    // The options the catalogue was made with; the date range in the order of `dateFormat`.
    ListingOptions options(const std::string& dateFormat) const;
    // The folders in the catalogue's order, by their relative paths (exact bytes).
    const std::vector<std::string>& folders() const { return folders_; }
    bool hasFolder(const std::string& path) const { return folderLines_.contains(path); }
    // The files of one folder, as listed. Throws CatalogueError when the file changed since.
    std::vector<CatalogueEntry> filesOf(const std::string& path);

private:
    // The next line with its line feed, up to one byte more than the longest line taken.
    QByteArray nextLine();

    std::unique_ptr<QFile> file_;
    QByteArray lineBuffer_;
    std::string startFolder_;
    std::string optionsJson_; // the run line's options object, kept as written
    std::vector<std::string> folders_;
    std::unordered_map<std::string, std::int64_t> folderLines_; // offset of the line after the folder's
};

} // namespace lw
