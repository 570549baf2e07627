#pragma once

#include <cstdint>
#include <string>

#include <QByteArray>
#include <QJsonObject>

namespace lw {

// What the first line of a catalogue says of the listing it holds.
struct CatalogueRun {
    int format = 0;
    std::string programVersion;
    std::string startFolder; // exact bytes, ends in "/"
    std::string host;
    std::string started; // ISO 8601 as written
    std::int64_t startedNs = 0;
    std::string optionsJson; // the options object, compact
    std::string volumeLabel; // where the catalogue names its volume; empty otherwise
};

// A catalogue read line by line for filing in the library, each line with Qt's JSON
// reader. It checks the order of the lines as it goes; the whole file is known good only
// once the totals line has come, so whatever was filed from it stays uncommitted till then.
// (The comparison has a reader of its own; both should move onto one shared fast reader.)
class CatalogueLines {
public:
    explicit CatalogueLines(const std::string& path); // reads the run line; throws LibraryError
    ~CatalogueLines();

    const CatalogueRun& run() const { return run_; }
    // The next line after the run line, or false at the end of the file. Throws LibraryError
    // for a line that is no catalogue line or comes out of order, and at an end without totals.
    bool next(QJsonObject& line, std::string& kind);
    std::int64_t lineNumber() const { return lineNumber_; }
    // How far through the file reading is, 0 to 1.
    double progress() const;

private:
    QByteArray nextRawLine();
    [[noreturn]] void refuse(const std::string& why) const;

    int fd_ = -1;
    std::int64_t size_ = 0; // 0 for a pipe
    std::int64_t consumed_ = 0;
    // Bytes read and not yet taken as lines: from `start_` to the end.
    std::string buffer_;
    std::size_t start_ = 0;
    std::string line_;
    bool ended_ = false;
    CatalogueRun run_;
    std::int64_t lineNumber_ = 0;
    bool inFolder_ = false;
    bool sawTotals_ = false;
};

// A path or name: its exact bytes where the line kept them in base64 beside the text.
// Throws LibraryError when neither is a text.
std::string exactBytesOf(const QJsonObject& line, const char* field);

} // namespace lw
