/*
 * Reads the run line of a catalogue in the constructor and leaves everything after it to a thread,
 * which checks the lines and builds the folder index. Both take their lines from nextLine and its
 * one buffer, first the constructor and then only the thread, so the buffer needs no lock.
 * Questions about folders and files go through waitForIndex, which joins the thread before the
 * index is touched and passes on what the thread threw. Format, start folder and options come from
 * the run line alone and can be asked without waiting. File entries go to the spool, and the index
 * keeps each folder's range there.
 */
#include "compare/catalogue_reader.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <exception>
#include <unistd.h>
#include <unordered_set>

#include "compare/catalogue_line.h"
#include "compare/catalogue_source.h"
#include "compare/entry_spool.h"
#include "export/catalogue_format.h"
#include "listing/option_table.h"
#include "listing/run_setup.h"
#include "platform/shown_text.h"

namespace lw {
namespace {

// The newest line format this reader knows; older ones lack facts, which then go uncompared.
constexpr int kNewestFormat = 2;
// Bytes asked for in one read, 1 MiB; nextLine makes room for this much plus the parser's padding
// beforehand.
constexpr std::size_t kReadChunk = 1 << 20;

std::string text(const QString& value)
{
    return value.toUtf8().toStdString();
}

[[noreturn]] void refuse(std::int64_t lineNumber, const std::string& why)
{
    throw CatalogueError(withArguments(translate("lw::Catalogue", "line %1: %2"), {std::to_string(lineNumber), why}));
}

// A path or name: its exact bytes where the catalogue kept them in base64, else its text.
std::string bytesOf(const QJsonObject& line, const char* field, std::int64_t lineNumber)
{
    const QJsonValue value = line.value(QLatin1String(field));
    // A missing field gives an undefined value, so this refuses both an absent field and one of
    // another type.
    if (!value.isString())
        refuse(lineNumber, withArguments(translate("lw::Catalogue", "no text \"%1\""), {field}));
    // The companion is named after the field: "startFolder" looks for "startFolderBytes". Only an
    // absent companion falls back to the text; one that is there with another type, null included,
    // is refused below.
    const QJsonValue exact = line.value(QLatin1String(field) + QLatin1String("Bytes"));
    if (exact.isUndefined())
        return text(value.toString());
    const auto decoded = QByteArray::fromBase64Encoding(exact.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // toString() gives an empty string for a value that is no text, and that decodes without an
    // error, so the type has to be tested as well.
    if (!exact.isString() || !decoded)
        refuse(lineNumber, withArguments(translate("lw::Catalogue", "\"%1Bytes\" is no base64"), {field}));
    return decoded.decoded.toStdString();
}

} // namespace

CatalogueReader::CatalogueReader(const std::string& path, const std::function<bool()>& stopRequested)
    : source_(std::make_unique<CatalogueSource>(path, stopRequested))
    , parser_(std::make_unique<CatalogueLineParser>())
    , spool_(std::make_unique<EntrySpool>())
    , stopRequested_(stopRequested)
{
    // No thread is started after a stop, so the destructor then finds nothing to join.
    if (source_->stopped()) {
        stopped_ = true;
        return;
    }
    std::string_view raw;
    bool complete = true;
    if (!nextLine(raw, complete))
        throw CatalogueError(translate("lw::Catalogue", "the catalogue is empty"));
    // A run line without its line feed is refused even when it would parse, because nothing shows
    // that it is whole.
    if (!complete)
        refuse(1, translate("lw::Catalogue", "the catalogue ends inside a line (cut short?)"));
    // This has to come before the thread starts: `raw` points into the buffer, which the thread's
    // nextLine may move, and the fields set here are read without a lock.
    readRunLine(raw, 1);
    // The rest is checked and indexed while the tree is walked; the first question that
    // needs the index waits for it.
    indexer_ = std::thread([this] {
        // An exception that left the thread's function would end the process. It is kept instead,
        // and waitForIndex throws it again in the thread that asks.
        try {
            indexFolders();
        } catch (...) {
            indexError_ = std::current_exception();
        }
        {
            // Set after a failure too, or a waiting question would never be woken for the error.
            const std::lock_guard lock(indexMutex_);
            indexed_ = true;
        }
        indexDone_.notify_all();
    });
}

void CatalogueReader::indexFolders()
{
    std::int64_t lineNumber = 1;
    bool sawTotals = false;
    bool inFolder = false;
    std::string openFolder;
    // Points into index_. An unordered_map keeps its elements in place when it grows, so the
    // pointer stays valid while folders are added.
    FolderIndex* openIndex = nullptr;
    // A folder's names, to refuse one listed twice: a second line would leave the first
    // unmatched and reported as removed.
    std::unordered_set<std::string> names;
    std::string_view raw;
    bool complete = true;
    while (nextLine(raw, complete)) {
        ++lineNumber;
        // The flag is looked at once in 4096 lines. The index is then left partial, which no
        // question sees, as only the destructor sets the flag.
        if (lineNumber % 4096 == 0 && stopIndexing_)
            return;
        if (!complete)
            refuse(lineNumber, translate("lw::Catalogue", "the catalogue ends inside a line (cut short?)"));
        if (sawTotals)
            refuse(lineNumber, translate("lw::Catalogue", "a line after the totals"));
        const CatalogueLine& line = parser_->parse(raw, lineNumber);
        switch (line.kind) {
        case CatalogueLine::Kind::Folder: {
            if (inFolder)
                refuse(lineNumber, translate("lw::Catalogue", "a folder begins before the last one ended"));
            if (!catalogue::isRelativeFolder(line.path))
                refuse(lineNumber, translate("lw::Catalogue", "a folder path outside the start folder"));
            // Folders cannot nest in the catalogue, so one folder's files lie side by side in the
            // spool. With 5 entries spooled before it and 3 files of its own, its range is 5 to 8,
            // the end not included; a folder without files has equal ends.
            FolderIndex entry;
            entry.filesBegin = spool_->size();
            entry.facts = line.folder;
            unreadFolders_ = unreadFolders_ || line.folder.unread;
            const auto [where, added] = index_.emplace(line.path, std::move(entry));
            if (!added)
                refuse(lineNumber, translate("lw::Catalogue", "the folder is listed twice"));
            openIndex = &where->second;
            openFolder = line.path;
            folders_.push_back(line.path);
            names.clear();
            inFolder = true;
            break;
        }
        case CatalogueLine::Kind::File:
            if (!inFolder)
                refuse(lineNumber, translate("lw::Catalogue", "a file outside any folder"));
            if (!names.insert(line.file.name).second)
                refuse(lineNumber, translate("lw::Catalogue", "the file is listed twice in its folder"));
            spool_->append(line.file);
            break;
        case CatalogueLine::Kind::FolderEnd:
            // The end line must name the folder that is open, which also catches an end line that
            // belongs to another folder.
            if (!inFolder || line.path != openFolder)
                refuse(lineNumber, translate("lw::Catalogue", "a folder ends that did not begin"));
            openIndex->counts = {line.files, line.bytes};
            openIndex->filesEnd = spool_->size();
            inFolder = false;
            break;
        case CatalogueLine::Kind::Totals:
            if (inFolder)
                refuse(lineNumber, translate("lw::Catalogue", "the totals come inside a folder"));
            sawTotals = true;
            break;
        }
    }
    // A listing that was cancelled or cut off has no totals: what it lacks cannot be told.
    if (!sawTotals)
        throw CatalogueError(translate("lw::Catalogue", "the catalogue has no totals: the listing was cancelled or the file cut short"));
    // Nothing is appended after this point; filesOf only reads the spool.
    spool_->flush();
}

CatalogueReader::~CatalogueReader()
{
    // The flag comes before the join, or closing the reader would wait for the rest of the
    // catalogue. The join itself is needed because the thread uses the members that are destroyed
    // next.
    stopIndexing_ = true;
    if (indexer_.joinable())
        indexer_.join();
}

bool CatalogueReader::waitForIndex() const
{
    // After one stop, later questions give up at once, even if the index has been finished since.
    if (stoppedWaiting_)
        return false;
    if (indexer_.joinable()) {
        // A large catalogue takes a while to index: Cancel is heard meanwhile, well within
        // the 100 ms a run has to stop.
        std::unique_lock lock(indexMutex_);
        while (!indexDone_.wait_for(lock, std::chrono::milliseconds(10), [this] { return indexed_; })) {
            // The callback runs without the lock, so the thread can report that it is done in the
            // meantime.
            lock.unlock();
            if (stopRequested_ && stopRequested_()) {
                // The thread is not joined here; it goes on until it finishes or the destructor
                // stops it.
                stoppedWaiting_ = true;
                return false;
            }
            lock.lock();
        }
        lock.unlock();
        // The join makes all that the thread wrote visible here, so the index can be read without
        // a lock from now on. Later questions find the thread no longer joinable and skip the
        // wait. Two threads must not ask the first question at once, as both could try to join.
        indexer_.join();
    }
    // The error stays stored, so each later question throws it again.
    if (indexError_)
        std::rethrow_exception(indexError_);
    return true;
}

void CatalogueReader::readRunLine(std::string_view raw, std::int64_t lineNumber)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(raw.data(), static_cast<qsizetype>(raw.size())), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        refuse(lineNumber, translate("lw::Catalogue", "this is no listwright catalogue"));
    const QJsonObject line = document.object();
    if (line.value(QLatin1String("kind")).toString() != QLatin1String(catalogue::kRunKind)
        || line.value(QLatin1String("program")).toString() != QLatin1String("listwright"))
        refuse(lineNumber, translate("lw::Catalogue", "this is no listwright catalogue"));
    const QJsonValue format = line.value(QLatin1String("format"));
    // A value that is no whole number, such as 1.5 or the text "2", becomes 0 here and is refused
    // as less than 1.
    const qint64 number = format.toInteger(0);
    if (!format.isDouble() || number < 1 || static_cast<double>(number) != format.toDouble())
        refuse(lineNumber, translate("lw::Catalogue", "\"format\" is no format number"));
    if (number > kNewestFormat) {
        // The version is the writer's text: only its plain characters are shown.
        std::string version = text(line.value(QLatin1String("version")).toString());
        // "1.2-rc1" passes; a capital letter, a space, a control character or a 41st character has
        // the whole text replaced.
        if (version.find_first_not_of("0123456789.-+~abcdefghijklmnopqrstuvwxyz") != std::string::npos || version.size() > 40)
            version = translate("lw::Catalogue", "of another kind");
        throw CatalogueError(withArguments(translate("lw::Catalogue", "the catalogue is of format %1, written by listwright %2; this "
                                                                "listwright %3 reads formats 1 to %4"),
                                           {std::to_string(number), version, LISTWRIGHT_VERSION, std::to_string(kNewestFormat)}));
    }
    format_ = static_cast<int>(number);
    startFolder_ = bytesOf(line, "startFolder", lineNumber);
    // The root folder "/" passes both tests with its single character; an empty path fails.
    if (!startFolder_.starts_with('/') || !startFolder_.ends_with('/'))
        refuse(lineNumber, translate("lw::Catalogue", "the start folder is no absolute folder path"));
    const QJsonValue options = line.value(QLatin1String("options"));
    if (!options.isObject())
        refuse(lineNumber, translate("lw::Catalogue", "no options"));
    // Kept as text because the date format is not known yet; options() parses it again on each
    // call.
    optionsJson_ = QJsonDocument(options.toObject()).toJson(QJsonDocument::Compact).toStdString();
}

// The line is a view into buffer_ and holds only until the next call, which may move the bytes or
// reallocate the buffer.
bool CatalogueReader::nextLine(std::string_view& line, bool& complete)
{
    complete = true;
    // Bytes before `searched` are known to hold no line feed, so a line longer than one chunk is
    // not searched from its start after each read.
    std::size_t searched = begin_;
    for (;;) {
        if (const void* feed = std::memchr(buffer_.data() + searched, '\n', end_ - searched)) {
            const std::size_t at = static_cast<const char*>(feed) - buffer_.data();
            line = std::string_view(buffer_.data() + begin_, at - begin_);
            begin_ = at + 1;
            return true;
        }
        searched = end_;
        if (atEnd_) {
            // Bytes left after the last line feed are handed out once, marked incomplete; the call
            // after that finds begin_ equal to end_ and returns false.
            if (begin_ == end_)
                return false;
            line = std::string_view(buffer_.data() + begin_, end_ - begin_);
            begin_ = end_;
            complete = false;
            return true;
        }
        // Keep the unread part at the front, with room for a chunk and the parser's padding.
        if (begin_ > 0) {
            // All positions move by the same distance. With begin_ 700 and end_ 1000, 300 bytes go
            // to the front, and end_ and `searched` both become 300. The ranges may overlap, hence
            // memmove.
            std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
            bufferOffset_ += static_cast<std::int64_t>(begin_);
            end_ -= begin_;
            searched -= begin_;
            begin_ = 0;
        }
        const std::size_t wanted = end_ + kReadChunk + CatalogueLineParser::kPadding;
        // At least doubling keeps the number of reallocations small when one line spans many
        // chunks.
        if (buffer_.size() < wanted)
            buffer_.resize(std::max(wanted, buffer_.size() * 2));
        ssize_t got = 0;
        do
            got = ::read(source_->descriptor(), buffer_.data() + end_, kReadChunk);
        while (got < 0 && errno == EINTR);
        if (got < 0)
            throw CatalogueError(withArguments(translate("lw::Catalogue", "cannot read the catalogue: %1"), {std::string(std::strerror(errno))}));
        // The loop goes round once more after the end, so that the branch for atEnd_ can deal with
        // what is left.
        if (got == 0)
            atEnd_ = true;
        end_ += static_cast<std::size_t>(got);
        // The parser may read past the end of a line, so the padding behind the last byte is
        // cleared after each read. `wanted` has counted it in, so it fits after a full chunk too.
        std::memset(buffer_.data() + end_, 0, CatalogueLineParser::kPadding);
    }
}

const std::vector<std::string>& CatalogueReader::folders() const
{
    static const std::vector<std::string> none;
    return waitForIndex() ? folders_ : none;
}

bool CatalogueReader::hasFolder(const std::string& path) const
{
    // The order matters: until waitForIndex has joined the thread, index_ may still be changing.
    return waitForIndex() && index_.contains(path);
}

const CatalogueFolder* CatalogueReader::folderFacts(const std::string& path) const
{
    if (!waitForIndex())
        return nullptr;
    const auto where = index_.find(path);
    // The pointer leads into index_, which no longer changes once indexing is over, so it holds as
    // long as the reader lives.
    return where == index_.end() ? nullptr : &where->second.facts;
}

const CatalogueReader::FolderCounts* CatalogueReader::folderCounts(const std::string& path) const
{
    if (!waitForIndex())
        return nullptr;
    const auto where = index_.find(path);
    return where == index_.end() ? nullptr : &where->second.counts;
}

ListingOptions CatalogueReader::options(const std::string& dateFormat) const
{
    const QJsonObject stored = QJsonDocument::fromJson(QByteArray::fromStdString(optionsJson_)).object();
    ListingOptions options;
    // Going by the table means that stored keys it does not have are ignored, and that options the
    // catalogue lacks keep the defaults of ListingOptions.
    for (const OptionField& field : kOptionTable) {
        const QJsonValue value = stored.value(QLatin1String(field.key));
        if (value.isUndefined())
            continue;
        StoredValue storedValue;
        if (isDateBoxField(field)) {
            // YYYY-MM-DD back into the date box of this locale's order; blank when empty.
            const std::string day = text(value.toString());
            // All three numbers must be read: "2024-03-09" gives 2024, 3 and 9, while "2024-03"
            // gives two and leaves the date blank.
            int year = 0, month = 0, dayOfMonth = 0;
            if (std::sscanf(day.c_str(), "%4d-%2d-%2d", &year, &month, &dayOfMonth) == 3)
                storedValue = dateBoxText(year, month, dayOfMonth, dateFormat);
            else
                storedValue = std::string(ListingOptions::kEmptyDate);
        } else if (value.isString()) {
            storedValue = text(value.toString());
        } else if (value.isBool()) {
            storedValue = std::int64_t {value.toBool() ? 1 : 0};
        } else if (value.isNull()) {
            // Null needs its own branch, as toInteger below would turn it into the field's default
            // instead of -1.
            storedValue = std::int64_t {-1};
        } else {
            storedValue = std::int64_t {value.toInteger(field.defaultNumber)};
        }
        assignStoredForm(field, options, storedValue);
    }
    return options;
}

std::vector<CatalogueEntry> CatalogueReader::filesOf(const std::string& path)
{
    std::vector<CatalogueEntry> files;
    // The other overload returns how many entries it filled, and the vector is then cut to that
    // number.
    files.resize(filesOf(path, files));
    return files;
}

std::size_t CatalogueReader::filesOf(const std::string& path, std::vector<CatalogueEntry>& into)
{
    if (!waitForIndex())
        return 0;
    const auto where = index_.find(path);
    // An unknown folder and a stopped wait both give 0 and leave `into` as it was, so callers must
    // go by the returned number and not by the vector's size.
    if (where == index_.end())
        return 0;
    return spool_->read(where->second.filesBegin, where->second.filesEnd, into);
}

bool CatalogueReader::hasUnreadFolders() const
{
    return waitForIndex() && unreadFolders_;
}

} // namespace lw
