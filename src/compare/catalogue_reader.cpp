#include "compare/catalogue_reader.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <limits>

#include "export/catalogue_format.h"
#include "listing/option_table.h"
#include "listing/run_setup.h"

namespace lw {
namespace {

// No line a listing writes comes near this; a longer one is no catalogue's.
constexpr qint64 kLongestLine = 1 << 20;

std::string text(const QString& value)
{
    return value.toUtf8().toStdString();
}

[[noreturn]] void refuse(qint64 lineNumber, const std::string& why)
{
    throw CatalogueError("line " + std::to_string(lineNumber) + ": " + why);
}

// A path or name: its exact bytes where the catalogue kept them in base64, else its text.
std::string bytesOf(const QJsonObject& line, const char* field, qint64 lineNumber)
{
    const QJsonValue value = line.value(QLatin1String(field));
    if (!value.isString())
        refuse(lineNumber, std::string("no text \"") + field + "\"");
    const QJsonValue exact = line.value(QLatin1String(field) + QLatin1String("Bytes"));
    if (exact.isUndefined())
        return text(value.toString());
    const auto decoded = QByteArray::fromBase64Encoding(exact.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!exact.isString() || !decoded)
        refuse(lineNumber, std::string("\"") + field + "Bytes\" is no base64");
    return decoded.decoded.toStdString();
}

std::int64_t wholeNumber(const QJsonObject& line, const char* field, qint64 lineNumber, std::int64_t least)
{
    const QJsonValue value = line.value(QLatin1String(field));
    // Qt keeps a JSON number without a fraction exactly when it fits 64 bits; any other
    // number has no exact whole value.
    const qint64 number = value.toInteger(least - 1);
    if (!value.isDouble() || number < least || static_cast<double>(number) != value.toDouble())
        refuse(lineNumber, std::string("\"") + field + "\" is no whole number of this range");
    return number;
}

// Times beyond what 64 bits of nanoseconds hold (before 1678, after 2262) are written
// exactly but read as a double: they count as the nearest end, as the listing's own do.
std::int64_t nanosecondsField(const QJsonObject& line, const char* field, qint64 lineNumber)
{
    const QJsonValue value = line.value(QLatin1String(field));
    constexpr double kBeyond = 9.2e18;
    if (value.isDouble() && value.toDouble() >= kBeyond)
        return std::numeric_limits<std::int64_t>::max();
    if (value.isDouble() && value.toDouble() <= -kBeyond)
        return std::numeric_limits<std::int64_t>::min();
    return wholeNumber(line, field, lineNumber, std::numeric_limits<std::int64_t>::min() + 1);
}

std::string kindOf(const QJsonObject& line)
{
    return text(line.value(QLatin1String("kind")).toString());
}

CatalogueEntry entryFrom(const QJsonObject& line, qint64 lineNumber)
{
    CatalogueEntry entry;
    entry.name = bytesOf(line, "name", lineNumber);
    if (entry.name.empty() || entry.name.find('/') != std::string::npos)
        refuse(lineNumber, "a file name must be one name, not a path");
    entry.type = text(line.value(QLatin1String("type")).toString());
    entry.size = static_cast<std::uint64_t>(wholeNumber(line, "size", lineNumber, 0));
    entry.modifiedNs = nanosecondsField(line, "modifiedNs", lineNumber);
    const QJsonValue hash = line.value(QLatin1String("sha256"));
    if (!hash.isUndefined()) {
        entry.sha256 = text(hash.toString());
        const bool hex = entry.sha256.size() == 64
            && entry.sha256.find_first_not_of("0123456789abcdef") == std::string::npos;
        if (!hex)
            refuse(lineNumber, "\"sha256\" is not 64 lowercase hexadecimal digits");
    }
    return entry;
}

// A folder path below the start folder: relative, ending in "/", no "." or ".." part.
bool isRelativeFolder(const std::string& path)
{
    if (path.empty())
        return true;
    if (path.front() == '/' || path.back() != '/')
        return false;
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t end = path.find('/', start);
        const std::string_view part(path.data() + start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

CatalogueReader::CatalogueReader(const std::string& path) : file_(std::make_unique<QFile>(QString::fromLocal8Bit(path.c_str())))
{
    if (!file_->open(QIODevice::ReadOnly))
        throw CatalogueError("cannot open the catalogue: " + text(file_->errorString()));
    qint64 lineNumber = 0;
    bool sawTotals = false;
    std::string openFolder;
    bool inFolder = false;
    while (!file_->atEnd()) {
        const QByteArray raw = nextLine();
        ++lineNumber;
        if (!raw.endsWith('\n'))
            refuse(lineNumber, raw.size() > kLongestLine ? "the line is too long for a catalogue" : "the catalogue ends inside a line (cut short?)");
        QJsonParseError error {};
        const QJsonDocument document = QJsonDocument::fromJson(raw, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            refuse(lineNumber, "no JSON object: " + text(error.errorString()));
        const QJsonObject line = document.object();
        const std::string kind = kindOf(line);
        if (sawTotals)
            refuse(lineNumber, "a line after the totals");
        if (lineNumber == 1) {
            if (kind != catalogue::kRunKind || line.value(QLatin1String("program")).toString() != QLatin1String("listwright"))
                refuse(lineNumber, "this is no listwright catalogue");
            const std::int64_t format = wholeNumber(line, "format", lineNumber, 1);
            if (format > catalogue::kFormatNumber) // older formats lack facts, which are then not compared
                throw CatalogueError("the catalogue is of format " + std::to_string(format) + ", written by listwright "
                                     + text(line.value(QLatin1String("version")).toString()) + "; this listwright "
                                     LISTWRIGHT_VERSION " reads format " + std::to_string(catalogue::kFormatNumber));
            startFolder_ = bytesOf(line, "startFolder", lineNumber);
            if (!startFolder_.starts_with('/') || !startFolder_.ends_with('/'))
                refuse(lineNumber, "the start folder is no absolute folder path");
            const QJsonValue options = line.value(QLatin1String("options"));
            if (!options.isObject())
                refuse(lineNumber, "no options");
            optionsJson_ = QJsonDocument(options.toObject()).toJson(QJsonDocument::Compact).toStdString();
        } else if (kind == catalogue::kFolderKind) {
            if (inFolder)
                refuse(lineNumber, "a folder begins before the last one ended");
            openFolder = bytesOf(line, "path", lineNumber);
            if (!isRelativeFolder(openFolder))
                refuse(lineNumber, "a folder path outside the start folder");
            if (!folderLines_.emplace(openFolder, file_->pos()).second)
                refuse(lineNumber, "the folder is listed twice");
            folders_.push_back(openFolder);
            inFolder = true;
        } else if (kind == catalogue::kFileKind) {
            if (!inFolder)
                refuse(lineNumber, "a file outside any folder");
            entryFrom(line, lineNumber);
        } else if (kind == catalogue::kFolderEndKind) {
            if (!inFolder || bytesOf(line, "path", lineNumber) != openFolder)
                refuse(lineNumber, "a folder ends that did not begin");
            inFolder = false;
        } else if (kind == catalogue::kTotalsKind) {
            sawTotals = true;
        } else {
            refuse(lineNumber, "a line of unknown kind \"" + kind + "\"");
        }
    }
    if (lineNumber == 0)
        throw CatalogueError("the catalogue is empty");
    // A listing that was cancelled or cut off has no totals: what it lacks cannot be told.
    if (!sawTotals)
        throw CatalogueError("the catalogue has no totals: the listing was cancelled or the file cut short");
}

CatalogueReader::~CatalogueReader() = default;

QByteArray CatalogueReader::nextLine()
{
    // Read into one buffer made once: Qt's own readLine(max) sets aside `max` bytes per line.
    if (lineBuffer_.isEmpty())
        lineBuffer_.resize(kLongestLine + 2);
    const qint64 length = file_->readLine(lineBuffer_.data(), lineBuffer_.size());
    return length <= 0 ? QByteArray() : QByteArray(lineBuffer_.constData(), length);
}

ListingOptions CatalogueReader::options(const std::string& dateFormat) const
{
    const QJsonObject stored = QJsonDocument::fromJson(QByteArray::fromStdString(optionsJson_)).object();
    ListingOptions options;
    for (const OptionField& field : kOptionTable) {
        const QJsonValue value = stored.value(QLatin1String(field.key));
        if (value.isUndefined())
            continue;
        StoredValue storedValue;
        if (isDateBoxField(field)) {
            // YYYY-MM-DD back into the date box of this locale's order; blank when empty.
            const std::string day = text(value.toString());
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
    std::vector<CatalogueEntry> entries;
    const auto where = folderLines_.find(path);
    if (where == folderLines_.end() || !file_->seek(where->second))
        return entries;
    while (!file_->atEnd()) {
        const QByteArray raw = nextLine();
        const QJsonObject line = QJsonDocument::fromJson(raw).object();
        const std::string kind = kindOf(line);
        if (kind == catalogue::kFileKind)
            entries.push_back(entryFrom(line, 0));
        else if (kind == catalogue::kFolderEndKind)
            return entries;
        else
            throw CatalogueError("the catalogue changed while it was compared");
    }
    throw CatalogueError("the catalogue changed while it was compared");
}

} // namespace lw
