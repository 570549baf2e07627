/*
 * Turns the bytes of a catalogue into checked lines, one per call. The constructor takes the run
 * line, the first one, and fills the run's data; after it each call to next() cuts a line from a
 * buffer filled in chunks and parses it. File lines of the usual shape can go through simdjson
 * into a plain struct, and whatever that reading turns down is parsed again by Qt from the same
 * bytes. Two flags, inside a folder and totals seen, carry the order check from line to line, so
 * lines must be taken in sequence from one reader.
 */
#include "library/catalogue_lines.h"

#include <QJsonDocument>
#include <algorithm>
#include <simdjson.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "export/catalogue_format.h"
#include "library/library_error.h"
#include "platform/shown_text.h"

namespace lw {
namespace {

// No listing writes a line near this long; a longer one is no catalogue's.
constexpr qint64 kLongestLine = 1 << 20;
// The newest line format this reader knows; older ones lack fields, which are then unknown.
constexpr int kNewestFormat = 2;

std::string text(const QString& value)
{
    return value.toUtf8().toStdString();
}

// True for an empty text too, so the caller checks the length of 64 itself.
bool isLowerHex(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A whole number well inside 64 bits; numbers near the ends are left to the slow reading,
// which counts times beyond them as the nearest end.
bool plainWhole(simdjson::dom::element value, std::int64_t& out)
{
    // The largest 64-bit value is about 9.223e18, so a time of 9.21e18 is turned down here
    // although it would fit. `out` may already be written when the answer is false.
    constexpr std::int64_t kNearEnd = 9'200'000'000'000'000'000;
    return value.get_int64().get(out) == simdjson::SUCCESS && out < kNearEnd && out > -kNearEnd;
}

// Reads `raw` as a plain file line, or says it is none (anything unusual: it is then read
// field by field with Qt, which also words what is wrong with it).
bool readPlainFileLine(simdjson::dom::parser& parser, const std::string& raw, PlainFileLine& plain)
{
    simdjson::dom::object object;
    // The `false` tells simdjson not to copy the input, so `raw` must own SIMDJSON_PADDING bytes
    // of room past its end. nextRawLine() reserves them in `line_`; a string without that room
    // must not be passed here.
    if (parser.parse(raw.data(), raw.size(), false).get_object().get(object) != simdjson::SUCCESS)
        return false;
    enum Field : unsigned {
        kKind = 1, kName = 2, kType = 4, kSize = 8, kModifiedNs = 16, kAccessedNs = 32, kMode = 64, kAttributes = 128,
        kSha256 = 256, kPath = 512, kModified = 1024, kAccessed = 2048, kCreated = 4096,
    };
    // One bit per field met, for finding repeated and missing fields. The optional fields are
    // reset below because the caller may pass the same struct again, and a line without a hash
    // would otherwise keep the previous one's.
    unsigned seen = 0;
    plain.accessedNs.reset();
    plain.mode.reset();
    plain.attributes.reset();
    plain.sha256.clear();
    for (const auto field : object) {
        const std::string_view key = field.key;
        const simdjson::dom::element value = field.value;
        std::string_view text;
        std::int64_t whole = 0;
        unsigned bit = 0;
        if (key == "kind") {
            bit = kKind;
            if (value.get_string().get(text) || text != catalogue::kFileKind)
                return false;
        } else if (key == "name") {
            bit = kName;
            if (value.get_string().get(text))
                return false;
            // The view points into the parser's own storage, which the next parse overwrites, so
            // the text is copied out.
            plain.name.assign(text);
        } else if (key == "type") {
            bit = kType;
            if (value.get_string().get(text))
                return false;
            plain.type.assign(text);
        } else if (key == "size") {
            bit = kSize;
            if (!plainWhole(value, plain.size))
                return false;
        } else if (key == "modifiedNs") {
            bit = kModifiedNs;
            if (!plainWhole(value, plain.modifiedNs))
                return false;
        } else if (key == "accessedNs" || key == "mode") {
            bit = key == "mode" ? kMode : kAccessedNs;
            if (!plainWhole(value, whole))
                return false;
            (key == "mode" ? plain.mode : plain.accessedNs) = whole;
        } else if (key == "sha256") {
            bit = kSha256;
            // Upper-case digits or another length send the line to the slow reading instead of
            // being refused here.
            if (value.get_string().get(text) || text.size() != 64 || !isLowerHex(text))
                return false;
            plain.sha256.assign(text);
        } else if (key == "attributes") {
            bit = kAttributes;
            static const char* const kFlags[] = {"readOnly", "hidden", "system", "archive"};
            simdjson::dom::object flags;
            // Four members, with each of the four names found below, means there is no other and
            // none is repeated.
            if (value.get_object().get(flags) || flags.size() != 4)
                return false;
            int bits = 0;
            for (int i = 0; i < 4; ++i) {
                bool flag = false;
                if (flags.at_key(kFlags[i]).get_bool().get(flag))
                    return false;
                // Bit i stands for kFlags[i]: readOnly and archive set, the others not, gives 1 +
                // 8 = 9.
                bits |= flag ? 1 << i : 0;
            }
            plain.attributes = bits;
        } else if (key == "path") {
            // A file's path says again what its folder and name say.
            bit = kPath;
        } else if (key == "modified" || key == "accessed" || key == "created") {
            // Local-time texts of what the nanoseconds say exactly.
            bit = key == "modified" ? kModified : key == "accessed" ? kAccessed : kCreated;
        } else {
            // An unknown field may change what the line means. "nameBytes", for one, holds the
            // exact bytes of a name whose text alone would be wrong, and exactBytesOf() has to
            // read it.
            return false;
        }
        // A field given twice leaves it open which value counts, so the line goes to Qt.
        if (seen & bit)
            return false;
        seen |= bit;
    }
    // The five fields add up to 31. A line with these and a hash has seen = 287, and 287 & 31 is
    // 31, so it passes; without a size the result is 23 and it does not.
    constexpr unsigned kNeeded = kKind | kName | kType | kSize | kModifiedNs;
    return (seen & kNeeded) == kNeeded;
}

} // namespace

// For the field "name" the exact bytes are looked for in "nameBytes". The text field must be there
// even when the bytes are, and without the bytes the text is given back as UTF-8.
std::string exactBytesOf(const QJsonObject& line, const char* field)
{
    const QJsonValue value = line.value(QLatin1String(field));
    if (!value.isString())
        throw LibraryError(withArguments(translate("lw::Catalogue", "no text \"%1\""), {field}));
    const QJsonValue exact = line.value(QLatin1String(field) + QLatin1String("Bytes"));
    if (exact.isUndefined())
        return text(value.toString());
    const auto decoded = QByteArray::fromBase64Encoding(exact.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // A value that is no string reads as an empty text, which decodes without error to no bytes;
    // testing isString() keeps it from passing as an empty name.
    if (!exact.isString() || !decoded)
        throw LibraryError(withArguments(translate("lw::Catalogue", "\"%1Bytes\" is no base64"), {field}));
    return decoded.decoded.toStdString();
}

CatalogueLines::CatalogueLines(const std::string& path) : parser_(std::make_unique<simdjson::dom::parser>())
{
    // Read through a descriptor of its own, a pipe as well as a file.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        throw LibraryError(withArguments(translate("lw::Catalogue", "cannot open the catalogue: %1"), {std::strerror(errno)}));
    struct stat info {};
    // Only a regular file has a size to measure progress against; otherwise `size_` stays 0 and
    // progress() answers 0.
    if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode))
        size_ = info.st_size;
    QJsonObject line;
    std::string kind;
    const QByteArray raw = nextRawLine();
    if (raw.isEmpty())
        throw LibraryError(translate("lw::Catalogue", "the catalogue is empty"));
    ++lineNumber_;
    // Broken JSON gives an empty object here, which then fails the test of kind and program below.
    line = QJsonDocument::fromJson(raw).object();
    if (line.value(QLatin1String("kind")).toString() != QLatin1String(catalogue::kRunKind) ||
        line.value(QLatin1String("program")).toString() != QLatin1String("listwright"))
        refuse(translate("lw::Catalogue", "this is no listwright catalogue"));
    // A missing or non-numeric format reads as 0 and is refused by the range check. The version is
    // read before that check because its message names it.
    run_.format = line.value(QLatin1String("format")).toInt(0);
    run_.programVersion = text(line.value(QLatin1String("version")).toString());
    if (run_.format < 1 || run_.format > kNewestFormat)
        throw LibraryError(withArguments(translate("lw::Catalogue", "the catalogue is of format %1, written by listwright %2; this "
                                                          "listwright %3 files formats 1 to %4"),
                                         {std::to_string(run_.format), run_.programVersion, LISTWRIGHT_VERSION,
                                          std::to_string(kNewestFormat)}));
    // exactBytesOf() does not know the line number, so its error is caught and thrown again
    // through refuse(), which adds it.
    try {
        run_.startFolder = exactBytesOf(line, "startFolder");
    } catch (const LibraryError& error) {
        refuse(error.what());
    }
    // The root folder "/" passes both tests with its single character.
    if (!run_.startFolder.starts_with('/') || !run_.startFolder.ends_with('/'))
        refuse(translate("lw::Catalogue", "the start folder is no absolute folder path"));
    run_.host = text(line.value(QLatin1String("host")).toString());
    run_.started = text(line.value(QLatin1String("started")).toString());
    run_.startedNs = line.value(QLatin1String("startedNs")).toInteger(0);
    run_.optionsJson = QJsonDocument(line.value(QLatin1String("options")).toObject()).toJson(QJsonDocument::Compact).toStdString();
    run_.volumeLabel = text(line.value(QLatin1String("volumeLabel")).toString());
}

CatalogueLines::~CatalogueLines()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// Names the line by `lineNumber_`, so a caller counts the line before refusing it.
void CatalogueLines::refuse(const std::string& why) const
{
    throw LibraryError(withArguments(translate("lw::Catalogue", "line %1: %2"), {std::to_string(lineNumber_), why}));
}

// Gives the next line with its newline, or an empty array at a clean end. A blank line still holds
// its newline and is therefore not mistaken for the end. The array borrows the bytes of `line_`
// and is valid only until the next call.
QByteArray CatalogueLines::nextRawLine()
{
    constexpr std::size_t kChunk = 1 << 18;
    for (;;) {
        const std::size_t end = buffer_.find('\n', start_);
        if (end != std::string::npos) {
            // Room past the end for the fast reader, which reads a little beyond what it parses.
            line_.reserve(end + 1 - start_ + simdjson::SIMDJSON_PADDING);
            // With `{"a":1}`, a newline and `{"b"` in the buffer and start_ at 0, the newline is
            // at 7: the line takes 8 bytes and start_ moves to 8, where the unfinished rest waits
            // for more.
            line_.assign(buffer_, start_, end + 1 - start_);
            consumed_ += static_cast<std::int64_t>(line_.size());
            start_ = end + 1;
            return QByteArray::fromRawData(line_.data(), static_cast<qsizetype>(line_.size()));
        }
        // Tested before each further read, this bounds the buffer: at most 1,048,576 waiting bytes
        // plus one chunk of 262,144.
        if (buffer_.size() - start_ > kLongestLine) {
            ++lineNumber_;
            refuse(translate("lw::Catalogue", "the line is too long for a catalogue"));
        }
        if (ended_) {
            if (start_ < buffer_.size()) {
                ++lineNumber_;
                refuse(translate("lw::Catalogue", "the catalogue ends inside a line (cut short?)"));
            }
            return {};
        }
        // No whole line is left at this point, so the taken bytes are dropped and the unfinished
        // tail moves to the front. Doing it once per read rather than per line saves moving the
        // rest of the buffer each time.
        buffer_.erase(0, start_);
        start_ = 0;
        const std::size_t had = buffer_.size();
        buffer_.resize(had + kChunk);
        ssize_t got;
        // A signal can interrupt the read before any byte has come; that is no failure, so it is
        // tried again.
        do
            got = ::read(fd_, buffer_.data() + had, kChunk);
        while (got < 0 && errno == EINTR);
        if (got < 0)
            throw LibraryError(withArguments(translate("lw::Catalogue", "cannot read the catalogue: %1"), {std::strerror(errno)}));
        // Cuts off the part of the chunk that was not filled, since a pipe often gives less than
        // asked. Only a read of 0 bytes means the end, not a short one.
        buffer_.resize(had + static_cast<std::size_t>(got));
        ended_ = got == 0;
    }
}

// Passes no plain struct, so each line is parsed by Qt and `line` is filled for file lines too.
bool CatalogueLines::next(QJsonObject& line, std::string& kind)
{
    bool isPlain = false;
    return next(line, kind, nullptr, isPlain);
}

bool CatalogueLines::next(QJsonObject& line, std::string& kind, PlainFileLine& plain, bool& isPlain)
{
    return next(line, kind, &plain, isPlain);
}

// When `isPlain` comes back true the data is in `plain` and `line` is left as it was; otherwise
// `line` holds the object.
bool CatalogueLines::next(QJsonObject& line, std::string& kind, PlainFileLine* plain, bool& isPlain)
{
    isPlain = false;
    const QByteArray raw = nextRawLine();
    if (raw.isEmpty()) {
        // A listing that was cancelled or cut off has no totals: what it lacks cannot be told.
        if (!sawTotals_)
            throw LibraryError(translate("lw::Catalogue", "the catalogue has no totals: the listing was cancelled or the file cut short"));
        return false;
    }
    ++lineNumber_;
    if (sawTotals_)
        refuse(translate("lw::Catalogue", "a line after the totals"));
    // Reads `line_` rather than `raw`: they are the same bytes, but `line_` is the string with the
    // reserved padding.
    if (plain && readPlainFileLine(*parser_, line_, *plain)) {
        if (!inFolder_)
            refuse(translate("lw::Catalogue", "a file outside any folder"));
        isPlain = true;
        kind = catalogue::kFileKind;
        return true;
    }
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(raw, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        refuse(withArguments(translate("lw::Catalogue", "no JSON object: %1"), {text(error.errorString())}));
    line = document.object();
    kind = text(line.value(QLatin1String("kind")).toString());
    if (kind == catalogue::kFolderKind) {
        // Folders do not nest in a catalogue: each must end before the next begins, even a
        // subfolder.
        if (inFolder_)
            refuse(translate("lw::Catalogue", "a folder begins before the last one ended"));
        inFolder_ = true;
    } else if (kind == catalogue::kFileKind) {
        if (!inFolder_)
            refuse(translate("lw::Catalogue", "a file outside any folder"));
    } else if (kind == catalogue::kFolderEndKind) {
        if (!inFolder_)
            refuse(translate("lw::Catalogue", "a folder ends that did not begin"));
        inFolder_ = false;
    } else if (kind == catalogue::kTotalsKind) {
        sawTotals_ = true;
    } else {
        refuse(withArguments(translate("lw::Catalogue", "a line of unknown kind \"%1\""), {kind}));
    }
    return true;
}

double CatalogueLines::progress() const
{
    return size_ > 0 ? static_cast<double>(consumed_) / static_cast<double>(size_) : 0.0;
}

} // namespace lw
