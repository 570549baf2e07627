/*
 * Turns one line of a JSON catalogue into a CatalogueLine and throws CatalogueError, naming the
 * line number, when the line breaks the format. parse() first gets a JSON object out of the text,
 * then gathers the fields in whatever order they come, and only after that judges them by the
 * line's kind. The small readers above it check one value each and refuse it by its key. Parser,
 * result and scratch text live in State and are used again for each line, so a caller must take
 * what it needs from a result before the next parse().
 */
#include "compare/catalogue_line.h"

#include <charconv>
#include <limits>

#include <QByteArray>

#include <simdjson.h>

#include "compare/catalogue_reader.h"
#include "platform/shown_text.h"

namespace lw {
namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// The one place that throws; the readers and parse() end here with the reason already translated.
// The line number serves the message alone.
[[noreturn]] void refuse(std::int64_t lineNumber, const std::string& why)
{
    throw CatalogueError(withArguments(translate("lw::Catalogue", "line %1: %2"), {std::to_string(lineNumber), why}));
}

// "line N: "KEY" WHY", WHY a pattern whose %1 is the "KEY".
[[noreturn]] void refuseField(std::int64_t lineNumber, std::string_view key, const char* why)
{
    std::string quotedKey = "\"";
    quotedKey += key;
    quotedKey += '"';
    refuse(lineNumber, withArguments(translate("lw::Catalogue", why), {quotedKey}));
}

std::uint64_t unsignedNumber(element value, std::string_view key, std::int64_t lineNumber)
{
    std::uint64_t number = 0;
    // simdjson holds a number that fits a signed 64-bit integer as INT64 and only larger ones as
    // UINT64, so both types are let through. A negative one then fails in get_uint64().
    if ((value.type() != element_type::UINT64 && value.type() != element_type::INT64) || value.get_uint64().get(number))
        refuseField(lineNumber, key, QT_TRANSLATE_NOOP("lw::Catalogue", "%1 is no whole number from 0 to 2^64-1"));
    return number;
}

// Times beyond what 64 bits of nanoseconds hold (before 1678, after 2262) are written
// exactly and read as a double: they count as the nearest end, as the listing's own do.
std::int64_t nanoseconds(element value, std::string_view key, std::int64_t lineNumber)
{
    std::int64_t number = 0;
    if (value.type() == element_type::INT64 && !value.get_int64().get(number))
        return number;
    double big = 0;
    // Only values at the far ends are clamped: 10000000000000000000 arrives as UINT64 and becomes
    // the largest int64. A fraction such as 2.5 falls through to the refusal.
    if ((value.type() == element_type::UINT64 || value.type() == element_type::DOUBLE) && !value.get_double().get(big)
        && (big >= 9.2e18 || big <= -9.2e18))
        return big > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    refuseField(lineNumber, key, QT_TRANSLATE_NOOP("lw::Catalogue", "%1 is no whole number"));
}

// The digits of the top-level field `key` of a JSON object line, as written. The parser holds
// numbers past 64 bits only as doubles; a count must stay exact whatever its size.
std::string_view writtenNumber(std::string_view line, std::string_view key)
{
    // Depth 1 is the inside of the outermost object, so a key of the same name in a nested object
    // is passed over: for "bytes", {"a":{"bytes":1},"bytes":42} gives 42.
    int depth = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == '"') {
            const std::size_t start = i + 1;
            // Strings are skipped whole, so a brace inside a file name does not change the depth.
            // A backslash takes the next character with it, or an escaped quote would end the
            // string too early.
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                if (line[i] == '\\')
                    ++i;
            }
            if (depth != 1 || line.substr(start, i - start) != key)
                continue;
            std::size_t at = i + 1;
            while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
                ++at;
            // Without a colon after it the string was a value that happens to equal the key, and
            // the search goes on.
            if (at >= line.size() || line[at] != ':')
                continue;
            ++at;
            while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
                ++at;
            std::size_t end = at;
            while (end < line.size() && line[end] >= '0' && line[end] <= '9')
                ++end;
            // The result is a view into `line`, not a copy: parse() uses its position to cut the
            // digits out. It is empty when the value does not begin with a digit.
            return line.substr(at, end - at);
        }
    }
    return {};
}

// A count of any size, as its digits without leading zeros.
std::string exactCount(element value, std::string_view line, std::string_view key, std::int64_t lineNumber)
{
    std::uint64_t number = 0;
    if (value.type() == element_type::UINT64 || value.type() == element_type::INT64) {
        if (value.get_uint64().get(number))
            refuseField(lineNumber, key, QT_TRANSLATE_NOOP("lw::Catalogue", "%1 is no whole number of 0 or more"));
        return std::to_string(number);
    }
    std::string_view digits = value.type() == element_type::DOUBLE ? writtenNumber(line, key) : std::string_view();
    if (digits.empty())
        refuseField(lineNumber, key, QT_TRANSLATE_NOOP("lw::Catalogue", "%1 is no whole number of 0 or more"));
    // The last digit stays, so zero is "0" and not an empty text.
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    return std::string(digits);
}

// The view points into the parser's own memory and holds only until its next parse, so whatever
// outlives the line has to be copied.
std::string_view textOf(element value, std::string_view key, std::int64_t lineNumber)
{
    std::string_view text;
    if (value.get_string().get(text))
        refuseField(lineNumber, key, QT_TRANSLATE_NOOP("lw::Catalogue", "%1 is no text"));
    return text;
}

std::string base64Bytes(element value, std::string_view key, std::int64_t lineNumber)
{
    const std::string_view text = textOf(value, key, lineNumber);
    // The default decoding skips characters that are not base64; aborting instead makes a damaged
    // name an error rather than a different name.
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        refuseField(lineNumber, key, QT_TRANSLATE_NOOP("lw::Catalogue", "%1 is no base64"));
    return decoded.decoded.toStdString();
}

// A readable text with, where it was not UTF-8, its exact bytes beside it.
struct KeptBytes {
    bool seen = false;
    std::string text;
    std::optional<std::string> bytes;
    // The exact bytes win over the readable text. The chosen string is moved out, so this is to be
    // called once for each value.
    std::string exact() { return bytes ? std::move(*bytes) : std::move(text); }
};

// Capitals are refused, so one digest has one spelling.
bool isLowerHexDigest(std::string_view text)
{
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

} // namespace

// Matches the whole name, case included. "missing" is not among the types: parse() allows it for a
// link's target only.
bool isKnownFileType(std::string_view type)
{
    static constexpr std::string_view kTypes[] = {"file", "folder", "link", "fifo", "socket", "charDevice", "blockDevice", "other"};
    for (const std::string_view known : kTypes) {
        if (type == known)
            return true;
    }
    return false;
}

// How many readable bytes a caller must keep behind the text it gives to parse().
const std::size_t CatalogueLineParser::kPadding = simdjson::SIMDJSON_PADDING;

struct CatalogueLineParser::State {
    simdjson::dom::parser parser;
    CatalogueLine line;
    std::string patched; // a line whose byte count the parser cannot hold
};

CatalogueLineParser::CatalogueLineParser() : state_(std::make_unique<State>()) {}

// Defaulted here, where State is complete: the unique_ptr could not delete it otherwise.
CatalogueLineParser::~CatalogueLineParser() = default;

const CatalogueLine& CatalogueLineParser::parse(std::string_view text, std::int64_t lineNumber)
{
    CatalogueLine& line = state_->line;
    // Nothing of the line before may show through: a fact this line does not state has to stay
    // unset.
    line = CatalogueLine {};
    element document;
    // `false` forbids the parser to copy the text for padding, so it may read up to kPadding bytes
    // past the end; the caller's buffer must have them.
    auto error = state_->parser.parse(text.data(), text.size(), false).get(document);
    std::string_view bigCount;
    if (error == simdjson::NUMBER_ERROR) {
        // A byte count past what the parser holds: read with its digits set aside, then
        // kept exactly from the line itself.
        bigCount = writtenNumber(text, "bytes");
        // When there are no such digits the first error stands and is reported below.
        if (!bigCount.empty()) {
            std::string& patched = state_->patched;
            // For example "bytes":18446744073709551616 becomes "bytes":0 in the copy. If another
            // number was at fault, the second parse fails too and the line is refused. bigCount
            // still points into `text`, so changing the copy does not touch it.
            patched.assign(text.data(), static_cast<std::size_t>(bigCount.data() - text.data()));
            patched += '0';
            patched.append(bigCount.data() + bigCount.size(), text.data() + text.size());
            // Measured before the padding is added, so the zero bytes are there to be read but are
            // no part of the JSON.
            const std::size_t length = patched.size();
            patched.append(kPadding, '\0');
            error = state_->parser.parse(patched.data(), length, false).get(document);
        }
    }
    if (error)
        refuse(lineNumber, withArguments(translate("lw::Catalogue", "no JSON object: %1"), {simdjson::error_message(error)}));
    simdjson::dom::object object;
    if (document.get_object().get(object))
        refuse(lineNumber, translate("lw::Catalogue", "no JSON object"));

    std::string_view kind;
    bool sawKind = false;
    KeptBytes path, name, linkTarget;
    bool sawType = false, sawSize = false, sawModified = false, sawFiles = false, sawBytes = false;
    CatalogueEntry& file = line.file;
    // The kind may come after the fields it governs, so values shared by files and folders are
    // stored for both. A known key is checked whatever the kind; an unknown one is passed over.
    for (const auto field : object) {
        const std::string_view key = field.key;
        const element value = field.value;
        if (key == "kind") {
            kind = textOf(value, key, lineNumber);
            sawKind = true;
        } else if (key == "path") {
            path.text = textOf(value, key, lineNumber);
            path.seen = true;
        } else if (key == "pathBytes") {
            path.bytes = base64Bytes(value, key, lineNumber);
        } else if (key == "name") {
            name.text = textOf(value, key, lineNumber);
            name.seen = true;
        } else if (key == "nameBytes") {
            name.bytes = base64Bytes(value, key, lineNumber);
        } else if (key == "linkTarget") {
            linkTarget.text = textOf(value, key, lineNumber);
            linkTarget.seen = true;
        } else if (key == "linkTargetBytes") {
            linkTarget.bytes = base64Bytes(value, key, lineNumber);
        } else if (key == "type") {
            file.type = textOf(value, key, lineNumber);
            sawType = true;
        } else if (key == "targetType") {
            file.targetType = textOf(value, key, lineNumber);
        } else if (key == "size") {
            file.size = unsignedNumber(value, key, lineNumber);
            sawSize = true;
        } else if (key == "modifiedNs") {
            file.modifiedNs = nanoseconds(value, key, lineNumber);
            line.folder.modifiedNs = file.modifiedNs;
            sawModified = true;
        } else if (key == "mode") {
            const std::uint64_t mode = unsignedNumber(value, key, lineNumber);
            // Checked before the cast, which would turn 4294967296 into mode 0.
            if (mode > 0xFFFFFFFFu)
                refuse(lineNumber, translate("lw::Catalogue", "\"mode\" is no file mode"));
            file.mode = line.folder.mode = static_cast<unsigned>(mode);
        } else if (key == "uid") {
            file.uid = line.folder.uid = unsignedNumber(value, key, lineNumber);
        } else if (key == "gid") {
            file.gid = line.folder.gid = unsignedNumber(value, key, lineNumber);
        } else if (key == "links") {
            file.links = unsignedNumber(value, key, lineNumber);
        } else if (key == "deviceMajor") {
            file.deviceMajor = unsignedNumber(value, key, lineNumber);
        } else if (key == "deviceMinor") {
            file.deviceMinor = unsignedNumber(value, key, lineNumber);
        } else if (key == "sha256") {
            file.sha256 = textOf(value, key, lineNumber);
            // A file without a hash has to leave the key out: an empty text is refused as well.
            if (!isLowerHexDigest(file.sha256))
                refuse(lineNumber, translate("lw::Catalogue", "\"sha256\" is not 64 lowercase hexadecimal digits"));
        } else if (key == "hashNote") {
            file.hashNote = textOf(value, key, lineNumber);
        } else if (key == "files") {
            line.files = unsignedNumber(value, key, lineNumber);
            sawFiles = true;
        } else if (key == "bytes") {
            line.bytes = exactCount(value, text, key, lineNumber);
            sawBytes = true;
        } else if (key == "unread") {
            bool unread = false;
            if (value.get_bool().get(unread))
                refuse(lineNumber, translate("lw::Catalogue", "\"unread\" is neither true nor false"));
            line.folder.unread = unread;
        } else if (key == "readError") {
            line.folder.readError = textOf(value, key, lineNumber);
        }
    }
    if (!sawKind)
        refuse(lineNumber, translate("lw::Catalogue", "no \"kind\""));
    // The loop stored the "0" that stood in for the count; the real digits replace it, so this has
    // to follow the loop.
    if (!bigCount.empty()) {
        while (bigCount.size() > 1 && bigCount.front() == '0')
            bigCount.remove_prefix(1);
        line.bytes = std::string(bigCount);
    }
    // Asks only whether the field was there; its value was checked in the loop.
    const auto require = [lineNumber](bool present, const char* field) {
        if (!present)
            refuse(lineNumber, withArguments(translate("lw::Catalogue", "no \"%1\""), {field}));
    };
    if (kind == "folder" || kind == "folderEnd") {
        line.kind = kind == "folder" ? CatalogueLine::Kind::Folder : CatalogueLine::Kind::FolderEnd;
        // The readable path is required even where pathBytes is given; the same goes for a file's
        // name.
        require(path.seen, "path");
        line.path = path.exact();
        if (line.kind == CatalogueLine::Kind::FolderEnd) {
            require(sawFiles, "files");
            require(sawBytes, "bytes");
        }
    } else if (kind == "file") {
        line.kind = CatalogueLine::Kind::File;
        require(name.seen, "name");
        require(sawType, "type");
        require(sawSize, "size");
        require(sawModified, "modifiedNs");
        file.name = name.exact();
        // Tested on the exact bytes, after exact() has chosen them, not on the readable text
        // beside them.
        if (file.name.empty() || file.name.find('/') != std::string::npos)
            refuse(lineNumber, translate("lw::Catalogue", "a file name must be one name, not a path"));
        if (!isKnownFileType(file.type))
            refuse(lineNumber, translate("lw::Catalogue", "the file type is none a catalogue has"));
        if (!file.targetType.empty() && file.targetType != "missing" && !isKnownFileType(file.targetType))
            refuse(lineNumber, translate("lw::Catalogue", "the link's target type is none a catalogue has"));
        // linkTargetBytes without linkTarget leaves the target unset.
        if (linkTarget.seen)
            file.linkTarget = linkTarget.exact();
    } else if (kind == "totals") {
        line.kind = CatalogueLine::Kind::Totals;
    } else if (kind == "run") {
        refuse(lineNumber, translate("lw::Catalogue", "a second run line"));
    } else {
        refuse(lineNumber, translate("lw::Catalogue", "a line of unknown kind"));
    }
    return line;
}

} // namespace lw
