#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QByteArray>
#include <QJsonObject>

namespace simdjson::dom {
class parser;
}

namespace lw {

// A file line that holds only the fields with columns of their own in the library, each of
// the kind it should be: most lines of any catalogue, read without building a JSON object.
struct PlainFileLine {
    std::string name; // as written: a plain line has no "nameBytes"
    std::string type;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::optional<std::int64_t> accessedNs;
    std::optional<std::int64_t> mode;
    std::optional<int> attributes; // bits: 1 read-only, 2 hidden, 4 system, 8 archive
    std::string sha256;            // 64 lowercase hexadecimal digits, or empty
};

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
    // The same, except that a plain file line fills `plain` (and `isPlain` is true) instead of `line`.
    bool next(QJsonObject& line, std::string& kind, PlainFileLine& plain, bool& isPlain);
    std::int64_t lineNumber() const { return lineNumber_; }
    // The catalogue's size in bytes; 0 for a pipe.
    std::int64_t byteSize() const { return size_; }
    // How far through the file reading is, 0 to 1.
    double progress() const;

private:
    bool next(QJsonObject& line, std::string& kind, PlainFileLine* plain, bool& isPlain);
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
    std::unique_ptr<simdjson::dom::parser> parser_;
};

// A path or name: its exact bytes where the line kept them in base64 beside the text.
// Throws LibraryError when neither is a text.
std::string exactBytesOf(const QJsonObject& line, const char* field);

} // namespace lw
