#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "compare/catalogue_entry.h"
#include "listing/listing_options.h"

namespace lw {

// A catalogue that cannot be used: missing, cut short, of a newer format, or not one at all.
class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CatalogueLineParser;
class CatalogueSource;
class EntrySpool;

// A catalogue opened for a comparison. Opening reads the run line; the rest is read once
// through on a thread of its own while the tree is walked, every line checked (a catalogue
// that fails is refused, with the line named, before any report is written); that keeps the run's options and start folder and, for each folder, where its lines begin, its
// own facts and its counts. A folder's files are read again from there when they are wanted,
// so memory holds the folder index and one folder, never the whole catalogue.
class CatalogueReader {
public:
    // `path` "-" is standard input. `stopRequested` is asked while a stream is awaited, and
    // every few milliseconds while a question waits for the index: once it said yes, the
    // questions answer as for an empty catalogue, which a cancelled run never reports.
    explicit CatalogueReader(const std::string& path, const std::function<bool()>& stopRequested = {}); // throws CatalogueError
    ~CatalogueReader();

    // The stop came before the catalogue was read: nothing else may be asked.
    bool stopped() const { return stopped_; }
    // The stop came while a question waited for the index.
    bool stoppedWaiting() const { return stoppedWaiting_; }
    int format() const { return format_; }
    const std::string& startFolder() const { return startFolder_; } // exact bytes, ends in "/"
    // The options the catalogue was made with; the date range in the order of `dateFormat`.
    ListingOptions options(const std::string& dateFormat) const;
    // The folders in the catalogue's order, by their relative paths (exact bytes).
    const std::vector<std::string>& folders() const;
    bool hasFolder(const std::string& path) const;
    // The facts of a folder's own line; null for a folder the catalogue does not have.
    const CatalogueFolder* folderFacts(const std::string& path) const;

    struct FolderCounts {
        std::uint64_t files = 0;
        std::string bytes; // decimal digits, exact whatever their number
    };
    // What the folder's end line counts; null for a folder the catalogue does not have.
    const FolderCounts* folderCounts(const std::string& path) const;
    // The files of one folder, as listed. Throws CatalogueError when the file changed since.
    std::vector<CatalogueEntry> filesOf(const std::string& path);
    // The same into the first entries of `into`, whose room is kept from folder to folder;
    // returns how many.
    std::size_t filesOf(const std::string& path, std::vector<CatalogueEntry>& into);
    // Whether any folder could not be read when the catalogue was made.
    bool hasUnreadFolders() const;

private:
    struct FolderIndex {
        std::uint64_t filesBegin = 0, filesEnd = 0; // its files' place in the spool
        CatalogueFolder facts;
        FolderCounts counts;
    };

    void readRunLine(std::string_view line, std::int64_t lineNumber);
    void indexFolders();
    // Waits for the index; throws the CatalogueError that indexing met, if any. False when
    // the stop came first.
    bool waitForIndex() const;
    // The next line without its line feed; false at the end. `complete` is false for a last
    // line that has no line feed.
    bool nextLine(std::string_view& line, bool& complete);

    std::unique_ptr<CatalogueSource> source_;
    std::unique_ptr<CatalogueLineParser> parser_;
    std::unique_ptr<EntrySpool> spool_;
    bool stopped_ = false;
    int format_ = 0;
    std::string startFolder_;
    std::string optionsJson_; // the run line's options object, kept as written
    std::vector<std::string> folders_;
    std::unordered_map<std::string, FolderIndex> index_;
    bool unreadFolders_ = false;

    // Lines are read through one buffer that grows to the longest line: no line a listing
    // can write is too long for it.
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;  // the unread bytes in the buffer
    std::int64_t bufferOffset_ = 0;    // the file offset of buffer_[0]
    bool atEnd_ = false;

    std::function<bool()> stopRequested_;
    mutable bool stoppedWaiting_ = false;
    mutable std::thread indexer_;
    mutable std::mutex indexMutex_;
    mutable std::condition_variable indexDone_;
    bool indexed_ = false; // under indexMutex_
    std::exception_ptr indexError_;
    std::atomic<bool> stopIndexing_ = false;
};

} // namespace lw
