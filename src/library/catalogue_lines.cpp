#include "library/catalogue_lines.h"

#include <QJsonDocument>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "export/catalogue_format.h"
#include "library/library_error.h"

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

} // namespace

std::string exactBytesOf(const QJsonObject& line, const char* field)
{
    const QJsonValue value = line.value(QLatin1String(field));
    if (!value.isString())
        throw LibraryError(std::string("no text \"") + field + "\"");
    const QJsonValue exact = line.value(QLatin1String(field) + QLatin1String("Bytes"));
    if (exact.isUndefined())
        return text(value.toString());
    const auto decoded = QByteArray::fromBase64Encoding(exact.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!exact.isString() || !decoded)
        throw LibraryError(std::string("\"") + field + "Bytes\" is no base64");
    return decoded.decoded.toStdString();
}

CatalogueLines::CatalogueLines(const std::string& path)
{
    // Read through a descriptor of its own, a pipe as well as a file.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        throw LibraryError(std::string("cannot open the catalogue: ") + std::strerror(errno));
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode))
        size_ = info.st_size;
    QJsonObject line;
    std::string kind;
    const QByteArray raw = nextRawLine();
    if (raw.isEmpty())
        throw LibraryError("the catalogue is empty");
    ++lineNumber_;
    line = QJsonDocument::fromJson(raw).object();
    if (line.value(QLatin1String("kind")).toString() != QLatin1String(catalogue::kRunKind) ||
        line.value(QLatin1String("program")).toString() != QLatin1String("listwright"))
        refuse("this is no listwright catalogue");
    run_.format = line.value(QLatin1String("format")).toInt(0);
    run_.programVersion = text(line.value(QLatin1String("version")).toString());
    if (run_.format < 1 || run_.format > kNewestFormat)
        throw LibraryError("the catalogue is of format " + std::to_string(run_.format) + ", written by listwright " +
                           run_.programVersion + "; this listwright " LISTWRIGHT_VERSION " files formats 1 to " +
                           std::to_string(kNewestFormat));
    try {
        run_.startFolder = exactBytesOf(line, "startFolder");
    } catch (const LibraryError& error) {
        refuse(error.what());
    }
    if (!run_.startFolder.starts_with('/') || !run_.startFolder.ends_with('/'))
        refuse("the start folder is no absolute folder path");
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

void CatalogueLines::refuse(const std::string& why) const
{
    throw LibraryError("line " + std::to_string(lineNumber_) + ": " + why);
}

QByteArray CatalogueLines::nextRawLine()
{
    constexpr std::size_t kChunk = 1 << 18;
    for (;;) {
        const std::size_t end = buffer_.find('\n', start_);
        if (end != std::string::npos) {
            line_.assign(buffer_, start_, end + 1 - start_);
            consumed_ += static_cast<std::int64_t>(line_.size());
            start_ = end + 1;
            return QByteArray::fromRawData(line_.data(), static_cast<qsizetype>(line_.size()));
        }
        if (buffer_.size() - start_ > kLongestLine) {
            ++lineNumber_;
            refuse("the line is too long for a catalogue");
        }
        if (ended_) {
            if (start_ < buffer_.size()) {
                ++lineNumber_;
                refuse("the catalogue ends inside a line (cut short?)");
            }
            return {};
        }
        buffer_.erase(0, start_);
        start_ = 0;
        const std::size_t had = buffer_.size();
        buffer_.resize(had + kChunk);
        ssize_t got;
        do
            got = ::read(fd_, buffer_.data() + had, kChunk);
        while (got < 0 && errno == EINTR);
        if (got < 0)
            throw LibraryError(std::string("cannot read the catalogue: ") + std::strerror(errno));
        buffer_.resize(had + static_cast<std::size_t>(got));
        ended_ = got == 0;
    }
}

bool CatalogueLines::next(QJsonObject& line, std::string& kind)
{
    const QByteArray raw = nextRawLine();
    if (raw.isEmpty()) {
        // A listing that was cancelled or cut off has no totals: what it lacks cannot be told.
        if (!sawTotals_)
            throw LibraryError("the catalogue has no totals: the listing was cancelled or the file cut short");
        return false;
    }
    ++lineNumber_;
    if (sawTotals_)
        refuse("a line after the totals");
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(raw, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        refuse("no JSON object: " + text(error.errorString()));
    line = document.object();
    kind = text(line.value(QLatin1String("kind")).toString());
    if (kind == catalogue::kFolderKind) {
        if (inFolder_)
            refuse("a folder begins before the last one ended");
        inFolder_ = true;
    } else if (kind == catalogue::kFileKind) {
        if (!inFolder_)
            refuse("a file outside any folder");
    } else if (kind == catalogue::kFolderEndKind) {
        if (!inFolder_)
            refuse("a folder ends that did not begin");
        inFolder_ = false;
    } else if (kind == catalogue::kTotalsKind) {
        sawTotals_ = true;
    } else {
        refuse("a line of unknown kind \"" + kind + "\"");
    }
    return true;
}

double CatalogueLines::progress() const
{
    return size_ > 0 ? static_cast<double>(consumed_) / static_cast<double>(size_) : 0.0;
}

} // namespace lw
